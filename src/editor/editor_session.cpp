/*
 * Holds the state for editing one item: the open kind, its name, the changed, new-item and
 * Connection flags, and the play state that guards commands. A command first passes a play guard
 * (AllowedUnlessPlaying or AllowedWhenStopped), then asks through the Prompter before unsaved
 * entries are dropped, then resets state through ShowPage or ClearOpenItem. Open and Save are
 * split into steps. MayOpen and CheckSave decide and ask, the page reads or writes the file, and
 * Opened or Saved then record the result.
 */
#include "editor/editor_session.h"

#include <algorithm>
#include <cctype>

#include <string_view>
#include <system_error>
#include <utility>

namespace editor {

EditorSession::EditorSession(std::filesystem::path startDirectory)
    : startDirectory_(std::move(startDirectory)) {}

std::filesystem::path EditorSession::Folder() const {
  // Depends on kind_, so the folder follows each SwitchKind.
  return startDirectory_ / content::FolderName(kind_);
}

void EditorSession::MarkChanged() {
  changed_ = true;
  // Connection stays off until Opened or Saved turns it back on.
  connectionEnabled_ = false;
}

size_t EditorSession::EntryCount(content::ContentKind kind) const {
  switch (kind) {
    case content::ContentKind::Dialog:
      return dialogs_.Count();
    case content::ContentKind::Sequence:
      return sequences_.Count();
    case content::ContentKind::Panel:
      return panels_.Count();
    case content::ContentKind::Calendar:
      return calendars_.Count();
  }
  // Reached only for a value outside the four enumerators.
  return 0;
}

bool EditorSession::AllowedUnlessPlaying(Prompter& prompter) const {
  // Paused passes here, unlike in AllowedWhenStopped.
  if (play_ != PlayState::Playing) return true;
  prompter.Beep();
  prompter.Inform("xxDisplayRunning");
  return false;
}

bool EditorSession::AllowedWhenStopped(Prompter& prompter) const {
  if (play_ == PlayState::Stopped) return true;
  prompter.Beep();
  prompter.Inform("xxDisplayRunning");
  return false;
}

EditorSession::Switch EditorSession::SwitchKind(content::ContentKind kind, Prompter& prompter) {
  // Returns before the play check, so choosing the kind already shown never beeps.
  if (kind == kind_) return Switch::AlreadyShown;
  if (!AllowedWhenStopped(prompter)) return Switch::Refused;
  bool otherListHasEntries = false;
  // The question is asked only when the open item changed and some other kind's list has rows,
  // because ShowPage empties all four lists.
  for (content::ContentKind other : content::kContentKinds) {
    if (other != kind && EntryCount(other) > 0) otherListHasEntries = true;
  }
  if (changed_ && otherListHasEntries) {
    prompter.Beep();
    // Answering no leaves the kind and every list as they were.
    if (!prompter.Ask("xxSaveInformationBeforeNew")) return Switch::Refused;
  }
  ShowPage(kind);
  return Switch::Switched;
}

void EditorSession::ShowPage(content::ContentKind kind) {
  kind_ = kind;
  // Only one item is open at a time: a page's content is lost when any page
  // is set up.
  dialogs_.Clear();
  // Drops the dialog copy as well, so nothing copied on one page can be pasted on another.
  dialogs_.ForgetCopy();
  sequences_.Clear();
  panels_.Clear();
  calendars_.Clear();
  name_.clear();
  // newItem_ is left as it is.
  changed_ = false;
  connectionEnabled_ = false;
}

void EditorSession::ClearOpenItem() {
  switch (kind_) {
    case content::ContentKind::Dialog:
      // No row refers to a record any more, so every record is free again.
      dialogs_.ClearAndRenew();
      break;
    case content::ContentKind::Sequence:
      sequences_.Clear();
      break;
    case content::ContentKind::Panel:
      panels_.Clear();
      break;
    case content::ContentKind::Calendar:
      calendars_.Clear();
      break;
  }
  name_.clear();
  changed_ = false;
  connectionEnabled_ = false;
}

bool EditorSession::New(Prompter& prompter) {
  if (!AllowedUnlessPlaying(prompter)) return false;
  // An empty list has nothing to discard, so New returns false and newItem_ stays unchanged.
  if (EntryCount() == 0) return false;
  if (changed_) {
    prompter.Beep();
    if (!prompter.Ask("xxSaveInformationBeforeNew")) return false;
  }
  ClearOpenItem();
  // With newItem_ set, CheckSave asks before writing over an existing file.
  newItem_ = true;
  return true;
}

bool EditorSession::MayOpen(Prompter& prompter) const {
  if (!AllowedUnlessPlaying(prompter)) return false;
  // With an empty list the changed flag is not consulted and nothing is asked.
  if (EntryCount() > 0 && changed_) {
    prompter.Beep();
    if (!prompter.Ask("xxSaveInformationBeforeOpen")) return false;
  }
  return true;
}

void EditorSession::Opened(const std::filesystem::path& file) {
  // Takes the stem cut to 29 characters; for example, "Morning.dlg" gives "Morning".
  name_ = file.stem().string().substr(0, kNameLength);
  changed_ = false;
  connectionEnabled_ = true;
  newItem_ = false;
}

bool EditorSession::HasForbiddenCharacter(const std::string& name) {
  return name.find_first_of(std::string_view("/\\:*?\"<>|")) != std::string::npos;
}

EditorSession::SaveCheck EditorSession::CheckSave(Prompter& prompter) const {
  // file starts empty, and every early return leaves it empty, which means the save is refused.
  SaveCheck check;
  if (EntryCount() == 0) {
    prompter.Beep();
    prompter.Inform("xxDialogListEmpty");
    return check;
  }
  if (name_.empty()) {
    prompter.Beep();
    prompter.Inform("xxDialogNameEmpty");
    // Only the empty-name case asks for the name box to get the focus.
    check.focusName = true;
    return check;
  }
  if (HasForbiddenCharacter(name_)) {
    prompter.Beep();
    prompter.ShowError("xxThe name can not have");
    return check;
  }
  // Playing writes the dialog shown to the play file and removes it at
  // stop: a dialog saved under that name would be lost.
  if (kind_ == content::ContentKind::Dialog && IsPlayFileName(name_)) {
    prompter.Beep();
    prompter.ShowError("xxNameKeptForPlaying");
    return check;
  }
  // For example, the name "Lobby" gives Folder()/"Lobby" plus the open kind's extension.
  std::filesystem::path file = Folder() / (name_ + content::Extension(kind_));
  std::error_code error;
  // The error_code overload does not throw; on an error exists yields false, so no question is
  // asked.
  if (newItem_ && std::filesystem::exists(file, error)) {
    prompter.Beep();
    if (!prompter.Ask("xxFileExist")) return check;
  }
  // Only a name that passed every check gets here and fills file.
  check.file = std::move(file);
  return check;
}

size_t WrapRow(size_t row, int step, size_t count) {
  if (count == 0) return 0;
  const auto size = static_cast<long long>(count);
  // row % count folds an out-of-range row back into range. The % operator keeps the dividend's
  // sign, so a negative result is lifted by size. For example, row 0, step -1, count 5 gives -1,
  // which becomes 4; row 4, step 1 gives 0.
  const long long moved = (static_cast<long long>(row % count) + step) % size;
  return static_cast<size_t>(moved < 0 ? moved + size : moved);
}

bool EditorSession::IsPlayFileName(const std::string& name) {
  const std::string_view play = kPlayFileStem;
  // The size test comes first, so std::equal never reads past the end of play; "temp" and "TEMP"
  // both match.
  return name.size() == play.size() &&
         std::equal(name.begin(), name.end(), play.begin(), [](char a, char b) {
           // The cast to unsigned char keeps std::tolower defined for negative char values.
           return std::tolower(static_cast<unsigned char>(a)) ==
                  std::tolower(static_cast<unsigned char>(b));
         });
}

// newItem_ is not cleared here, so CheckSave keeps asking about existing files until an Opened.
void EditorSession::Saved() {
  changed_ = false;
  connectionEnabled_ = true;
}

}  // namespace editor
