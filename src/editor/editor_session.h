#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include "content/content_kind.h"
#include "editor/calendar_page.h"
#include "editor/dialog_page.h"
#include "editor/panel_page.h"
#include "editor/prompter.h"
#include "editor/sequence_page.h"

namespace editor {

enum class PlayState { Stopped, Playing, Paused };

// The rules of editing one item at a time, without any window: which kind is
// open, its entries (one page per kind), whether it changed since it was
// opened or saved, whether it was ever opened, whether the sign is playing,
// and the guards and questions of the commands. Windows show this state and
// forward commands to it.
class EditorSession {
 public:
  // The longest name the name box takes.
  static constexpr size_t kNameLength = 29;

  explicit EditorSession(std::filesystem::path startDirectory);
  // The pages refer back to their session.
  EditorSession(const EditorSession&) = delete;
  EditorSession& operator=(const EditorSession&) = delete;

  const std::filesystem::path& StartDirectory() const { return startDirectory_; }
  content::ContentKind Kind() const { return kind_; }
  // The folder of the open kind's files below the start directory.
  std::filesystem::path Folder() const;

  PlayState Play() const { return play_; }
  void SetPlay(PlayState state) { play_ = state; }
  bool Changed() const { return changed_; }
  bool IsNewItem() const { return newItem_; }
  bool ConnectionEnabled() const { return connectionEnabled_; }
  const std::string& Name() const { return name_; }
  void SetName(const std::string& name) { name_ = name.substr(0, kNameLength); }

  // Every edit of the open item: sets the changed flag and disables
  // Connection until the next Open or Save.
  void MarkChanged();

  DialogPage& Dialogs() { return dialogs_; }
  SequencePage& Sequences() { return sequences_; }
  PanelPage& Panels() { return panels_; }
  CalendarPage& Calendars() { return calendars_; }
  const DialogPage& Dialogs() const { return dialogs_; }
  const SequencePage& Sequences() const { return sequences_; }
  const PanelPage& Panels() const { return panels_; }
  const CalendarPage& Calendars() const { return calendars_; }

  // Entries of a kind's list, and of the open kind's.
  size_t EntryCount(content::ContentKind kind) const;
  size_t EntryCount() const { return EntryCount(kind_); }

  // Commands refused while the sign plays (beep and "xxDisplayRunning"):
  // true when the command may go on.
  bool AllowedUnlessPlaying(Prompter& prompter) const;
  // Commands refused while the sign plays or is paused.
  bool AllowedWhenStopped(Prompter& prompter) const;

  enum class Switch { AlreadyShown, Refused, Switched };
  // The main window's kind switch: nothing (not even the play check) for
  // the kind shown; refused while playing or paused; asks before dropping
  // unsaved entries of another kind; then sets up the page of `kind`.
  Switch SwitchKind(content::ContentKind kind, Prompter& prompter);
  // Page setup: the page's list emptied, no name, unchanged, Connection off,
  // nothing to paste. The new-item state is kept.
  void ShowPage(content::ContentKind kind);

  // New: refused while playing; nothing for an empty list; asks before
  // dropping changes. True when the list was emptied (new-item state set).
  // A copied dialog item can still be pasted.
  bool New(Prompter& prompter);
  // Open's checks before reading: refused while playing; asks before
  // dropping changes of a list with rows. True when the file may be read.
  bool MayOpen(Prompter& prompter) const;
  // After the page read its file: the name box shows the file's name
  // without extension, unchanged, Connection on, no longer a new item.
  void Opened(const std::filesystem::path& file);

  struct SaveCheck {
    std::optional<std::filesystem::path> file;  // where to write, when allowed
    bool focusName = false;                     // the name box needs the focus
  };
  // Save's checks: a list with rows, a name, no forbidden character, and for
  // a new item a question before writing over an existing file.
  SaveCheck CheckSave(Prompter& prompter) const;
  // After the page wrote its file: unchanged, Connection on.
  void Saved();

  // Characters a name may not hold: / \ : * ? " < > |
  static bool HasForbiddenCharacter(const std::string& name);
  // The dialog the sign plays is written under this name in the Dialogs
  // folder and removed at stop, so no dialog may be saved under it.
  static constexpr const char* kPlayFileStem = "Temp";
  static constexpr const char* kPlayFileName = "Temp.dlg";
  static bool IsPlayFileName(const std::string& name);

 private:
  // New: the open kind's list, name and state emptied.
  void ClearOpenItem();

  std::filesystem::path startDirectory_;
  content::ContentKind kind_ = content::ContentKind::Dialog;
  PlayState play_ = PlayState::Stopped;
  bool changed_ = false;
  bool newItem_ = true;
  bool connectionEnabled_ = false;
  std::string name_;
  DialogPage dialogs_{*this};
  SequencePage sequences_;
  PanelPage panels_;
  CalendarPage calendars_;
};

// The row `step` places from `row` in a list of `count` rows, wrapping from
// the last row to the first and back (next and previous); 0 for an empty
// list.
size_t WrapRow(size_t row, int step, size_t count);

// The status bar's text: the count followed by "xxItem" when it is 1 and
// "xxItems" otherwise, translated by `translate`.
template <typename Translate>
std::string ItemCountText(size_t count, Translate&& translate) {
  return std::to_string(count) + translate(count == 1 ? "xxItem" : "xxItems");
}

}  // namespace editor
