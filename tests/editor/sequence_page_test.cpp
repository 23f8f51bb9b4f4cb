/*
 * Covers the sequence page functions on a session showing the Sequence kind. They add dialog names
 * by drop or double-click, cut, copy and paste rows, and read and write the slash-separated
 * sequence file. Each add, cut and paste marks the session changed. The fixture calls Saved()
 * after filling, so each test starts unchanged.
 */
#include "editor/sequence_page.h"

#include <gtest/gtest.h>

#include "content/content_files.h"
#include "editor/editor_session.h"
#include "editor/recording_prompter.h"
#include "support/temp_dir.h"

namespace {

using content::ContentKind;
using editor::EditorSession;
using editor::EntrySource;
using editor::PlayState;
using editor::RecordingPrompter;
using Names = std::vector<std::string>;
using Shown = std::vector<std::string>;

// A sequence page holding `names`, unchanged as after Open.
struct SequenceFixture {
  EditorSession session{"/nowhere"};
  RecordingPrompter prompter;
  // Each name is appended, as a drop with no row under the pointer.
  explicit SequenceFixture(const Names& names) {
    session.ShowPage(ContentKind::Sequence);
    for (const auto& name : names)
      editor::AddDialogToSequence(session, prompter, name, EntrySource::Drop, std::nullopt);
    session.Saved();
  }
};

// A missing index appends, as a double-click does. An index inserts in front of that row, and an
// index at or past the row count appends. Each add marks the session changed and disables the
// connection.
TEST(SequenceAdd, DoubleClickAppendsAndDropInsertsInFrontOfTheRowUnderThePointer) {
  struct Case {
    std::optional<size_t> before;
    Names expected;
  };
  const Case cases[] = {
      {std::nullopt, {"A.dlg", "B.dlg", "C.dlg", "New.dlg"}},  // double-click
      {0, {"New.dlg", "A.dlg", "B.dlg", "C.dlg"}},
      {1, {"A.dlg", "New.dlg", "B.dlg", "C.dlg"}},  // on the second row
      {3, {"A.dlg", "B.dlg", "C.dlg", "New.dlg"}},  // below the last row
      {99, {"A.dlg", "B.dlg", "C.dlg", "New.dlg"}},
  };
  for (const Case& c : cases) {
    SequenceFixture f({"A.dlg", "B.dlg", "C.dlg"});
    EditorSession& session = f.session;
    editor::AddDialogToSequence(session, f.prompter, "New.dlg", EntrySource::Drop, c.before);
    EXPECT_EQ(session.Sequences().Names(), c.expected) << c.before.value_or(-1);
    EXPECT_TRUE(session.Changed());
    EXPECT_FALSE(session.ConnectionEnabled());
  }
}

// The list allows duplicates: the same name is appended as a second row.
TEST(SequenceAdd, TheSameDialogTwiceGivesTwoRows) {
  SequenceFixture f({});
  EditorSession& session = f.session;
  for (int i = 0; i < 2; ++i) {
    EXPECT_TRUE(editor::AddDialogToSequence(session, f.prompter, "Offers.dlg",
                                            EntrySource::DoubleClick, std::nullopt));
  }
  EXPECT_EQ(session.Sequences().Names(), (Names{"Offers.dlg", "Offers.dlg"}));
}

// Only Playing refuses the double-click, with a beep, the running message and no change; while
// Paused the name is added.
TEST(SequenceAdd, ADoubleClickIsRefusedWhileTheSignPlaysButNotWhilePaused) {
  for (const PlayState state : {PlayState::Playing, PlayState::Paused}) {
    SequenceFixture f({"A.dlg"});
    f.session.SetPlay(state);
    const bool added = editor::AddDialogToSequence(f.session, f.prompter, "B.dlg",
                                                   EntrySource::DoubleClick, std::nullopt);
    EXPECT_EQ(added, state == PlayState::Paused);
    EXPECT_EQ(f.session.Changed(), added);
    EXPECT_EQ(f.prompter.Shown(), added ? Shown{} : (Shown{"beep", "info:xxDisplayRunning"}));
  }
}

// CutSequenceRow returns the sign's row after the cut. That row is not shifted when an earlier row
// goes, so in the third case row 1 now holds C. It is pulled back to the last row only when it
// would point past the end, as in the second case.
TEST(SequenceCut, RemovesTheSelectedRowAndKeepsTheSignOnARowThatExists) {
  struct Case {
    std::optional<size_t> selected;
    size_t current;
    Names remaining;
    size_t newCurrent;
  };
  const Case cases[] = {
      {1, 0, {"A.dlg", "C.dlg"}, 0},
      {2, 2, {"A.dlg", "B.dlg"}, 1},  // the sign was on the cut last row
      {0, 1, {"B.dlg", "C.dlg"}, 1},
      {std::nullopt, 2, {"A.dlg", "B.dlg", "C.dlg"}, 2},  // Delete key, no row
  };
  for (const Case& c : cases) {
    SequenceFixture f({"A.dlg", "B.dlg", "C.dlg"});
    EditorSession& session = f.session;
    EXPECT_EQ(editor::CutSequenceRow(session, c.selected, c.current), c.newCurrent);
    EXPECT_EQ(session.Sequences().Names(), c.remaining);
    // Even with no row selected, Cut counts as an edit.
    EXPECT_TRUE(session.Changed());
  }
}

// With the list empty, the returned row is 0.
TEST(SequenceCut, CuttingTheOnlyRowLeavesAnEmptyListAndRowZero) {
  SequenceFixture f({"A.dlg"});
  EditorSession& session = f.session;
  EXPECT_EQ(editor::CutSequenceRow(session, 0, 0), 0u);
  EXPECT_EQ(session.Sequences().Count(), 0u);
}

// Paste needs a copied name, and Copy itself is no edit. The name survives cutting the copied row.
// A selection inserts in front of itself and no selection appends, and ShowPage drops the copied
// name.
TEST(SequencePaste, InsertsTheCopiedNameInFrontOfTheSelectionOrAtTheEnd) {
  SequenceFixture f({"A.dlg", "B.dlg"});
  EditorSession& session = f.session;
  EXPECT_FALSE(editor::PasteSequenceRow(session, std::nullopt));  // nothing copied
  EXPECT_FALSE(session.Changed());

  editor::CopySequenceRow(session, 1);
  EXPECT_FALSE(session.Changed());
  // The copied row is cut: Paste still has its name.
  editor::CutSequenceRow(session, 1, 0);
  EXPECT_TRUE(editor::PasteSequenceRow(session, 0));
  EXPECT_TRUE(editor::PasteSequenceRow(session, std::nullopt));
  EXPECT_EQ(session.Sequences().Names(), (Names{"B.dlg", "A.dlg", "B.dlg"}));
  EXPECT_TRUE(session.Changed());

  session.ShowPage(ContentKind::Sequence);  // page setup ends Paste
  EXPECT_FALSE(session.Sequences().Copied());
}

// The trailing slash ends the last name. Reading keeps duplicates in file order, and writing gives
// back the same bytes.
TEST(SequenceFile, ReadsInFileOrderAndWritesBackByteForByte) {
  testing_support::TempDir folder;
  const std::string text = "A.dlg/B.dlg/A.dlg/";
  testing_support::WriteFile(folder / "In.squ", text);
  EditorSession session(folder.Path());
  session.ShowPage(ContentKind::Sequence);
  editor::ReadSequence(session, folder / "In.squ");
  EXPECT_EQ(session.Sequences().Names(), (Names{"A.dlg", "B.dlg", "A.dlg"}));
  ASSERT_TRUE(editor::WriteSequence(session, folder / "Out.squ"));
  EXPECT_EQ(testing_support::ReadFile(folder / "Out.squ"), text);
}

}  // namespace
