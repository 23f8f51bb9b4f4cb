#include "editor/editor_session.h"

#include <gtest/gtest.h>

#include <fstream>

#include "content/content_files.h"
#include "editor/recording_prompter.h"
#include "support/temp_dir.h"

namespace {

using content::ContentKind;
using editor::EditorSession;
using editor::PlayState;
using editor::RecordingPrompter;
using Shown = std::vector<std::string>;

TEST(EditorSessionSwitch, SameKindDoesNothingNotEvenThePlayCheck) {
  EditorSession session("/nowhere");
  session.SetPlay(PlayState::Playing);
  RecordingPrompter prompter;
  EXPECT_EQ(session.SwitchKind(ContentKind::Dialog, prompter), EditorSession::Switch::AlreadyShown);
  EXPECT_TRUE(prompter.Shown().empty());
}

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

TEST(EditorSessionSave, ChecksInOrderAndNeverWritesOnARefusal) {
  testing_support::TempDir folder;
  content::CreateContentFolders(folder.Path());
  EditorSession session(folder.Path());
  RecordingPrompter prompter;

  EXPECT_FALSE(session.CheckSave(prompter).file);
  EXPECT_EQ(prompter.Shown(), (Shown{"beep", "info:xxDialogListEmpty"}));
}

TEST(EditorSessionNames, ForbiddenCharactersAndLength) {
  for (const char* bad : {"a/b", "a\\b", "a:b", "a*b", "a?b", "a\"b", "a<b", "a>b", "a|b"}) {
    EXPECT_TRUE(EditorSession::HasForbiddenCharacter(bad)) << bad;
  }
  EXPECT_FALSE(EditorSession::HasForbiddenCharacter("Opening hours 9-5 (winter).v2"));
  EditorSession session("/nowhere");
  session.SetName(std::string(40, 'n'));
  EXPECT_EQ(session.Name().size(), EditorSession::kNameLength);
}

TEST(EditorSessionOpen, OpenedTakesTheNameWithoutExtensionAndEndsTheNewState) {
  EditorSession session("/nowhere");
  session.MarkChanged();
  session.Opened("/nowhere/Dialogs/Morning offers.dlg");
  EXPECT_EQ(session.Name(), "Morning offers");
  EXPECT_FALSE(session.Changed());
  EXPECT_FALSE(session.IsNewItem());
  EXPECT_TRUE(session.ConnectionEnabled());
}

TEST(EditorSessionItemCount, OneTakesTheSingularKey) {
  auto translate = [](const std::string& key) { return key == "xxItem" ? " item" : " items"; };
  EXPECT_EQ(editor::ItemCountText(0, translate), "0 items");
  EXPECT_EQ(editor::ItemCountText(1, translate), "1 item");
  EXPECT_EQ(editor::ItemCountText(12, translate), "12 items");
}

}  // namespace
