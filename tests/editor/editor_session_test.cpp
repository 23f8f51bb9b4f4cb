/*
 * Exercises EditorSession through a RecordingPrompter, which logs each beep, question and message
 * as a string such as "info:key", so each test compares the exact sequence shown. A session starts
 * on the Dialog kind with an empty list. The tests cover switching kind, the checks CheckSave
 * makes before a dialog file is written, the New command, the naming rules and the state Opened
 * leaves. Saving goes through CheckSave first, then the list's own Save, then Saved(), in that
 * order, as SaveDialog below does.
 */
#include "editor/editor_session.h"

#include <gtest/gtest.h>

#include <fstream>

#include "content/content_files.h"
#include "content/text_variables.h"
#include "editor/recording_prompter.h"
#include "support/temp_dir.h"

namespace {

using content::ContentKind;
using editor::EditorSession;
using editor::PlayState;
using editor::RecordingPrompter;
using Shown = std::vector<std::string>;

// Dialog is the kind a session starts on, so asking for it returns AlreadyShown before the play
// state is looked at: no beep appears although the sign is playing.
TEST(EditorSessionSwitch, SameKindDoesNothingNotEvenThePlayCheck) {
  EditorSession session("/nowhere");
  session.SetPlay(PlayState::Playing);
  RecordingPrompter prompter;
  EXPECT_EQ(session.SwitchKind(ContentKind::Dialog, prompter), EditorSession::Switch::AlreadyShown);
  EXPECT_TRUE(prompter.Shown().empty());
}

// Paused counts as running here: both states beep, show the running message and leave the kind at
// Dialog.
TEST(EditorSessionSwitch, RefusedWhilePlayingOrPaused) {
  for (PlayState state : {PlayState::Playing, PlayState::Paused}) {
    EditorSession session("/nowhere");
    session.SetPlay(state);
    RecordingPrompter prompter;
    EXPECT_EQ(session.SwitchKind(ContentKind::Panel, prompter), EditorSession::Switch::Refused);
    EXPECT_EQ(prompter.Shown(), (Shown{"beep", "info:xxDisplayRunning"}));
    EXPECT_EQ(session.Kind(), ContentKind::Dialog);
  }
}

// A changed flag alone brings no question when the list has no rows. The switch then clears the
// flag and points Folder at the kind's subfolder under the root given to the constructor.
TEST(EditorSessionSwitch, SwitchesWithoutAskingWhenNothingWouldBeLost) {
  EditorSession session("/nowhere");
  session.MarkChanged();  // changed, but the list is empty
  RecordingPrompter prompter;
  EXPECT_EQ(session.SwitchKind(ContentKind::Calendar, prompter), EditorSession::Switch::Switched);
  EXPECT_TRUE(prompter.Shown().empty());
  EXPECT_EQ(session.Kind(), ContentKind::Calendar);
  EXPECT_FALSE(session.Changed());
  EXPECT_EQ(session.Folder(), std::filesystem::path("/nowhere/Calendars"));
}

// With no dialog rows the empty-list check fires first, so no name check is reached and CheckSave
// returns no file.
TEST(EditorSessionSave, ChecksInOrderAndNeverWritesOnARefusal) {
  testing_support::TempDir folder;
  content::CreateContentFolders(folder.Path());
  EditorSession session(folder.Path());
  RecordingPrompter prompter;

  EXPECT_FALSE(session.CheckSave(prompter).file);
  EXPECT_EQ(prompter.Shown(), (Shown{"beep", "info:xxDialogListEmpty"}));
}

// Saves the open dialog as the frame does: the checks, then the file.
bool SaveDialog(EditorSession& session, RecordingPrompter& prompter) {
  const auto check = session.CheckSave(prompter);
  if (!check.file) return false;
  const content::TextVariables variables({}, {});
  // Save gets empty variable lists, and Saved() is reached only when the write succeeds, so a
  // failed write skips it.
  if (!session.Dialogs().Save(*check.file, variables)) return false;
  session.Saved();
  return true;
}

// Each case has one dialog row, so the empty-list check passes and the name decides. An empty name
// is the only refusal that sets focusName, and the play-file check ignores letter case. After
// every refusal the Dialogs folder is still empty.
TEST(EditorSessionSave, RefusalsInOrderWriteNothing) {
  struct Case {
    const char* name;
    Shown shown;
    bool focusName;
  };
  const std::vector<Case> cases = {
      {"", {"beep", "info:xxDialogNameEmpty"}, true},
      {"What?", {"beep", "error:xxThe name can not have"}, false},
      {"a|b", {"beep", "error:xxThe name can not have"}, false},
      // The play file is written at play and removed at stop.
      {"Temp", {"beep", "error:xxNameKeptForPlaying"}, false},
      {"tEMP", {"beep", "error:xxNameKeptForPlaying"}, false},
  };
  for (const Case& c : cases) {
    testing_support::TempDir folder;
    content::CreateContentFolders(folder.Path());
    EditorSession session(folder.Path());
    RecordingPrompter prompter;
    session.Dialogs().Add(0, editor::MakePauseItem(1), prompter);
    session.SetName(c.name);
    const auto check = session.CheckSave(prompter);
    EXPECT_FALSE(check.file) << c.name;
    EXPECT_EQ(check.focusName, c.focusName) << c.name;
    EXPECT_EQ(prompter.Shown(), c.shown) << c.name;
    EXPECT_TRUE(std::filesystem::is_empty(folder / "Dialogs")) << c.name;
  }
}

TEST(EditorSessionSave, ANewItemAsksEachTimeAnOpenedOneNever) {
  testing_support::TempDir folder;
  content::CreateContentFolders(folder.Path());
  EditorSession session(folder.Path());
  RecordingPrompter prompter;
  session.Dialogs().Add(0, editor::MakePauseItem(1), prompter);
  // The name has exactly kNameLength characters, and the file expected below has 29 of them plus
  // the .dlg extension.
  session.SetName(std::string(EditorSession::kNameLength, 'n'));
  // Clear drops whatever Add showed, so only the saves' output is compared.
  prompter.Clear();

  ASSERT_TRUE(SaveDialog(session, prompter));  // no file yet: no question
  EXPECT_TRUE(prompter.Shown().empty());
  EXPECT_TRUE(session.ConnectionEnabled());
  const auto file = folder / "Dialogs" / (std::string(29, 'n') + ".dlg");
  EXPECT_TRUE(std::filesystem::exists(file));

  // The first question below is answered no, and that save returns false without ending the
  // new-item state. The second is answered yes, and both saves ask because the file now exists.
  prompter.Answer(false);
  EXPECT_FALSE(SaveDialog(session, prompter));  // Save keeps the new-item state
  EXPECT_TRUE(SaveDialog(session, prompter));
  EXPECT_EQ(prompter.Shown(), (Shown{"beep", "ask:xxFileExist", "beep", "ask:xxFileExist"}));

  prompter.Clear();
  // MayOpen, Load and Opened make up the open sequence. Opened takes the name from the file stem
  // and ends the new-item state, so the save after it asks nothing.
  ASSERT_TRUE(session.MayOpen(prompter));
  session.Dialogs().Load(file, content::TextVariables({}, {}));
  session.Opened(file);
  EXPECT_EQ(session.Name(), std::string(29, 'n'));
  EXPECT_TRUE(SaveDialog(session, prompter));
  EXPECT_TRUE(prompter.Shown().empty());
}

// With no rows, New returns false and keeps the name even though the session is changed. Unchanged
// rows are cleared without a question, and changed rows ask and are cleared only on a yes. Paused
// clears like Stopped, while Playing is refused. In every case the item stays new and the kind
// stays Dialog.
TEST(EditorSessionNew, AsksOnlyForChangesAndKeepsTheKind) {
  struct Case {
    bool rows;
    bool changed;
    PlayState play;
    std::optional<bool> answer;
    bool cleared;
    Shown shown;
  };
  const std::vector<Case> cases = {
      {false, true, PlayState::Stopped, {}, false, {}},
      {true, false, PlayState::Stopped, {}, true, {}},
      {true, true, PlayState::Stopped, false, false, {"beep", "ask:xxSaveInformationBeforeNew"}},
      {true, true, PlayState::Stopped, true, true, {"beep", "ask:xxSaveInformationBeforeNew"}},
      {true, false, PlayState::Paused, {}, true, {}},
      {true, false, PlayState::Playing, {}, false, {"beep", "info:xxDisplayRunning"}},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    EditorSession session("/nowhere");
    RecordingPrompter prompter;
    if (c.rows) session.Dialogs().Add(0, editor::MakePauseItem(1), prompter);
    session.SetName("Kept");
    // Saved() comes after the edits, so only the cases marked unchanged reach New with an
    // unchanged session.
    if (!c.changed) session.Saved();
    session.SetPlay(c.play);
    prompter.Clear();
    if (c.answer) prompter.Answer(*c.answer);
    EXPECT_EQ(session.New(prompter), c.cleared) << i;
    EXPECT_EQ(prompter.Shown(), c.shown) << i;
    // One row remains exactly when rows were added and New did not clear them.
    EXPECT_EQ(session.Dialogs().Count(), c.cleared || !c.rows ? 0u : 1u) << i;
    EXPECT_EQ(session.Name(), c.cleared ? "" : "Kept") << i;
    EXPECT_EQ(session.IsNewItem(), true) << i;
    EXPECT_EQ(session.Kind(), ContentKind::Dialog) << i;
  }
}

// Only the whole name temp, in any letter case, is reserved; longer, shorter or embedded forms
// pass.
TEST(EditorSessionNames, OnlyThePlayFileNameItselfIsKeptForPlaying) {
  for (const char* name : {"Temp", "TEMP", "temp"})
    EXPECT_TRUE(EditorSession::IsPlayFileName(name));
  for (const char* name : {"Temps", "Tem", "My Temp", ""}) {
    EXPECT_FALSE(EditorSession::IsPlayFileName(name)) << name;
  }
}

// Each of the nine characters is refused on its own, while dots, spaces, digits, parentheses and
// hyphens pass. SetName cuts a longer name down to kNameLength.
TEST(EditorSessionNames, ForbiddenCharactersAndLength) {
  for (const char* bad : {"a/b", "a\\b", "a:b", "a*b", "a?b", "a\"b", "a<b", "a>b", "a|b"}) {
    EXPECT_TRUE(EditorSession::HasForbiddenCharacter(bad)) << bad;
  }
  EXPECT_FALSE(EditorSession::HasForbiddenCharacter("Opening hours 9-5 (winter).v2"));
  EditorSession session("/nowhere");
  session.SetName(std::string(40, 'n'));
  EXPECT_EQ(session.Name().size(), EditorSession::kNameLength);
}

// The name is the file name without folder and without the .dlg extension. Opened also clears the
// changed flag and enables the connection.
TEST(EditorSessionOpen, OpenedTakesTheNameWithoutExtensionAndEndsTheNewState) {
  EditorSession session("/nowhere");
  session.MarkChanged();
  session.Opened("/nowhere/Dialogs/Morning offers.dlg");
  EXPECT_EQ(session.Name(), "Morning offers");
  EXPECT_FALSE(session.Changed());
  EXPECT_FALSE(session.IsNewItem());
  EXPECT_TRUE(session.ConnectionEnabled());
}

// The count is written as the number followed by the translated text. Only a count of 1 asks for
// xxItem, so 0 and 12 both take the other text.
TEST(EditorSessionItemCount, OneTakesTheSingularKey) {
  auto translate = [](const std::string& key) { return key == "xxItem" ? " item" : " items"; };
  EXPECT_EQ(editor::ItemCountText(0, translate), "0 items");
  EXPECT_EQ(editor::ItemCountText(1, translate), "1 item");
  EXPECT_EQ(editor::ItemCountText(12, translate), "12 items");
}

}  // namespace
