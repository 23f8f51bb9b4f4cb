/*
 * Checks the dialog page. The item factories build pause, random, animation and text items, and
 * the tests compare each item's encoded bytes. The pause window is prepared per kind and per use.
 * DialogPage is edited inside an EditorSession through add, the record store's capacity, replace,
 * drag, the arrow keys, the clipboard, and save and load. WrapRow is checked last. Fill gives a
 * page of one-letter texts marked as saved, so every later edit shows in Changed, and Order reads
 * the row order back as a string.
 */
#include "editor/dialog_page.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/content_files.h"
#include "content/dialog_file.h"
#include "content/effect_codes.h"
#include "content/text_variables.h"
#include "editor/editor_session.h"
#include "editor/recording_prompter.h"
#include "support/temp_dir.h"

namespace {

using content::DialogItem;
using editor::DialogPage;
using editor::EditorSession;
using editor::PlayState;
using editor::RecordingPrompter;
using Shown = std::vector<std::string>;

// Builds the text variables used for encoding: six temperature names and one name per time/date
// slot.
content::TextVariables Variables() {
  content::TemperatureNames temperature = {"[TC]", "[TmaxC]", "[TminC]",
                                           "[TF]", "[TmaxF]", "[TminF]"};
  content::TimeDateNames timeDate;
  for (size_t i = 0; i < timeDate.size(); ++i) {
    const bool blank = i >= 8 && i < 16;  // codes 0x98-0x9F
    timeDate[i] = blank ? content::kBlankVariable : "[V" + std::to_string(i) + "]";
  }
  return {temperature, timeDate};
}

DialogItem Text(const std::string& text, int movement = 0) {
  // Builds a text item with font 2 and speed 10. It dereferences the optional, so the movement
  // must be one that MakeTextItem accepts.
  return *editor::MakeTextItem(text, movement, 2, 10);
}

// The texts of the rows, "-" for the other kinds: the order at a glance.
std::string Order(const DialogPage& page) {
  std::string order;
  for (const DialogItem& item : page.Items()) {
    // Rows of any other kind show as "-".
    order += item.kind == content::kTextKind ? item.text : "-";
  }
  return order;
}

// A page holding the texts "a", "b", "c"... in that order, unchanged.
void Fill(EditorSession& session, const std::string& texts) {
  RecordingPrompter prompter;
  // Each character becomes a one-letter text appended after the last row.
  for (char c : texts) session.Dialogs().Add(session.Dialogs().Count(), Text({c}), prompter);
  session.Saved();
}

// Each factory's item is encoded with Variables() and compared with the bytes a dialog file holds
// for it.
TEST(DialogItems, MadeFromTheItemWindowsValues) {
  struct Case {
    const char* name;
    std::optional<DialogItem> item;
    std::string bytes;  // as the dialog file holds it
  };
  // The byte strings are built with explicit lengths so that their zero bytes are kept.
  const auto variables = Variables();
  const std::vector<Case> cases = {
      {"pause", editor::MakePauseItem(5),
       std::string("\x19"
                   "05005"
                   "0\0",
                   8)},
      {"random", editor::MakeRandomItem(10),
       std::string("\x19"
                   "0AE0A"
                   "0\0",
                   8)},
      {"first animation", editor::MakeAnimationItem(0, 7),
       std::string("\x19"
                   "0A607"
                   "0\0",
                   8)},
      {"last animation", editor::MakeAnimationItem(53, 255),
       std::string("\x19"
                   "087FF"
                   "0\0",
                   8)},
      {"last movement, font 15, speed 100", editor::MakeTextItem("Hi[TC]", 13, 15, 100),
       std::string("\x19"
                   "F4864Hi\x19"
                   "81\0",
                   12)},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(c.item) << c.name;
    EXPECT_EQ(content::EncodeDialogItem(*c.item, variables), c.bytes) << c.name;
  }
  // A random item has no effect index. An animation keeps its position, and a text item keeps its
  // movement as its effectIndex.
  EXPECT_EQ(editor::MakeRandomItem(10).effectIndex, editor::kNoEffectChosen);
  EXPECT_EQ(editor::MakeAnimationItem(53, 1)->effectIndex, 53);
  EXPECT_EQ(editor::MakeTextItem("x", 13, 0, 1)->effectIndex, 13);
}

TEST(DialogItems, PositionsWithoutAnEffectOrMovementAreNeverStored) {
  // Blank slots of the animation window, the movement part, pause, random,
  // past the table, and "nothing chosen".
  for (int position : {-1, 38, 47, 54, 67, 68, 69, 70, editor::kNoEffectChosen}) {
    EXPECT_FALSE(editor::MakeAnimationItem(position, 5)) << position;
  }
  // Movement 13 is accepted above, so these values lie outside the accepted range.
  for (int movement : {-1, 14, 255}) {
    EXPECT_FALSE(editor::MakeTextItem("x", movement, 0, 1)) << movement;
  }
}

TEST(DialogItems, PauseWindowPreparedPerKindAndUse) {
  using editor::PauseWindowSetup;
  // A new item's setup depends only on its kind.
  EXPECT_EQ(editor::NewPauseSetup(content::kPauseKind), (PauseWindowSetup{1, 1, 1, 60}));
  EXPECT_EQ(editor::NewPauseSetup(content::kRandomKind), (PauseWindowSetup{10, 5, 1, 255}));
  // Editing a pause or random item takes the first value from the item's own time.
  EXPECT_EQ(editor::EditPauseSetup(editor::MakePauseItem(42)), (PauseWindowSetup{42, 1, 1, 60}));
  EXPECT_EQ(editor::EditPauseSetup(editor::MakeRandomItem(200)),
            (PauseWindowSetup{200, 10, 1, 255}));
}

TEST(DialogPageAdd, GoesInFrontOfTheDropRowOrAtTheEndAndMarksTheEdit) {
  struct Case {
    size_t row;
    std::string order;
  };
  for (const Case& c : std::vector<Case>{{0, "Xabc"}, {1, "aXbc"}, {3, "abcX"}, {99, "abcX"}}) {
    EditorSession session("/nowhere");
    Fill(session, "abc");
    RecordingPrompter prompter;
    // Add returns the row the item went to, clamped to the row count: row 99 on three rows gives
    // 3.
    EXPECT_EQ(session.Dialogs().Add(c.row, Text("X"), prompter), std::min<size_t>(c.row, 3));
    EXPECT_EQ(Order(session.Dialogs()), c.order) << c.row;
    EXPECT_TRUE(session.Changed());
    // Any add marks the session as changed and turns the connection off.
    EXPECT_FALSE(session.ConnectionEnabled());
  }
}

TEST(DialogPageAdd, RefusedByDoubleClickWhilePlayingButNotByDrop) {
  struct Case {
    PlayState play;
    bool byDrop;
    bool allowed;
  };
  const std::vector<Case> cases = {{PlayState::Stopped, false, true},
                                   {PlayState::Paused, false, true},
                                   {PlayState::Playing, false, false},
                                   {PlayState::Playing, true, true}};
  // Adding is refused only by double-click while playing, with a beep and an info message. A drop
  // is allowed in every play state.
  for (const Case& c : cases) {
    EditorSession session("/nowhere");
    session.SetPlay(c.play);
    RecordingPrompter prompter;
    EXPECT_EQ(session.Dialogs().MayAdd(c.byDrop, prompter), c.allowed);
    EXPECT_EQ(prompter.Shown(), c.allowed ? Shown{} : (Shown{"beep", "info:xxDisplayRunning"}));
  }
}

TEST(DialogPageStore, FiveHundredRecordsThenAClearRefusalNeverAnOverflow) {
  EditorSession session("/nowhere");
  DialogPage& page = session.Dialogs();
  RecordingPrompter prompter;
  // Fills the item store to kCapacity records, one pause item per row.
  for (size_t i = 0; i < content::ItemStore::kCapacity; ++i) {
    ASSERT_TRUE(page.Add(i, editor::MakePauseItem(1), prompter));
  }
  // Cut rows keep their record, so the store stays full.
  ASSERT_TRUE(page.Cut(0));
  ASSERT_TRUE(page.Copy(0));
  // Prompts from the fill are cleared so that only the three refusals are compared.
  prompter.Clear();
  EXPECT_FALSE(page.MayAdd(false, prompter));
  // MayAdd, Add and Paste are each refused with a beep and an error.
  EXPECT_FALSE(page.Add(0, Text("late"), prompter));
  EXPECT_FALSE(page.Paste(std::nullopt, prompter));
  EXPECT_EQ(prompter.Shown(), (Shown{"beep", "error:xxItemStoreFull", "beep",
                                     "error:xxItemStoreFull", "beep", "error:xxItemStoreFull"}));
  EXPECT_EQ(page.Count(), content::ItemStore::kCapacity - 1);

  // New frees every record again.
  EXPECT_TRUE(session.New(prompter));
  EXPECT_EQ(page.RecordsUsed(), 0u);
  EXPECT_TRUE(page.Paste(std::nullopt, prompter));
}

TEST(DialogPageEdit, ARandomItemReadFromAFileKeepsItsIndexWhenOnlyItsTimeIsEdited) {
  EditorSession session("/nowhere");
  RecordingPrompter prompter;
  DialogItem read = editor::MakeRandomItem(20);
  // Sets the index that the file reader gives to random items, in place of kNoEffectChosen.
  read.effectIndex = static_cast<int>(content::kRandomEntry);  // as the reader gives it
  session.Dialogs().Add(0, read, prompter);
  session.Saved();
  // The same time leaves the item equal, so Replace returns false and the session stays unchanged.
  EXPECT_FALSE(session.Dialogs().Replace(0, editor::WithTime(session.Dialogs().At(0), 20)));
  EXPECT_FALSE(session.Changed());
  // A new time is stored while the read index is kept.
  EXPECT_TRUE(session.Dialogs().Replace(0, editor::WithTime(session.Dialogs().At(0), 30)));
  EXPECT_EQ(session.Dialogs().At(0).time, "30");
  EXPECT_EQ(session.Dialogs().At(0).effectIndex, static_cast<int>(content::kRandomEntry));
}

TEST(DialogPageEdit, OnlyADifferenceCountsAsAnEdit) {
  EditorSession session("/nowhere");
  Fill(session, "ab");
  DialogPage& page = session.Dialogs();
  // Replacing a row with an equal item is no edit and leaves the connection enabled.
  EXPECT_FALSE(page.Replace(1, Text("b")));
  EXPECT_FALSE(session.Changed());
  EXPECT_TRUE(session.ConnectionEnabled());
  EXPECT_TRUE(page.Replace(1, Text("b", 5)));
  EXPECT_EQ(page.At(1).code, "44");
  EXPECT_TRUE(session.Changed());
  // Row 2 does not exist on a two-row page, so Replace returns false.
  EXPECT_FALSE(page.Replace(2, Text("c")));  // no such row
}

// Drag moves the row in front of the target row. For example, 0→2 on "abcd" takes out a and puts
// it in front of c, giving "bacd". A target past the end appends the row. A target equal to the
// row or one past it, or a source that does not exist, changes nothing and returns false.
TEST(DialogPageMove, DragMovesInFrontOfTheTargetRow) {
  struct Case {
    size_t from, to;
    std::string order;
    bool changed;
  };
  const std::vector<Case> cases = {
      {0, 2, "bacd", true},  {3, 0, "dabc", true},  {1, 4, "acdb", true},  {1, 99, "acdb", true},
      {2, 2, "abcd", false}, {2, 3, "abcd", false}, {9, 0, "abcd", false},
  };
  for (const Case& c : cases) {
    EditorSession session("/nowhere");
    Fill(session, "abcd");
    EXPECT_EQ(session.Dialogs().Drag(c.from, c.to), c.changed) << c.from << "->" << c.to;
    EXPECT_EQ(Order(session.Dialogs()), c.order) << c.from << "->" << c.to;
    EXPECT_EQ(session.Changed(), c.changed);
  }
}

// The arrow keys return the new row, or nullopt with a beep at either end of the list. They never
// mark an edit and never turn the connection off.
TEST(DialogPageMove, ArrowsMoveOnePlaceBeepAtTheEndsAndAreNoEdit) {
  struct Case {
    bool up;
    size_t row;
    std::optional<size_t> now;
    std::string order;
  };
  const std::vector<Case> cases = {{true, 1, 0, "bac"},
                                   {true, 0, std::nullopt, "abc"},
                                   {false, 1, 2, "acb"},
                                   {false, 2, std::nullopt, "abc"}};
  for (const Case& c : cases) {
    EditorSession session("/nowhere");
    Fill(session, "abc");
    RecordingPrompter prompter;
    DialogPage& page = session.Dialogs();
    EXPECT_EQ(c.up ? page.MoveUp(c.row, prompter) : page.MoveDown(c.row, prompter), c.now);
    EXPECT_EQ(Order(page), c.order);
    EXPECT_EQ(prompter.Shown(), c.now ? Shown{} : Shown{"beep"});
    EXPECT_FALSE(session.Changed());
    EXPECT_TRUE(session.ConnectionEnabled());
  }
}

TEST(DialogPageClipboard, PasteAfterCutInsertsTheWholeItem) {
  EditorSession session("/nowhere");
  Fill(session, "ab");
  DialogPage& page = session.Dialogs();
  RecordingPrompter prompter;
  // Gives the first row non-default movement, font and speed, so the pasted copy must carry every
  // field.
  ASSERT_TRUE(page.Replace(0, *editor::MakeTextItem("a [TC]", 7, 9, 55)));
  const DialogItem copied = page.At(0);
  ASSERT_TRUE(page.Copy(0));
  ASSERT_TRUE(page.Cut(0));
  // After the cut one row remains. Paste(0) puts the item first, and Paste(nullopt) appends it as
  // row 2.
  EXPECT_EQ(page.Paste(0, prompter), 0u);
  EXPECT_EQ(page.Paste(std::nullopt, prompter), 2u);
  EXPECT_EQ(page.At(0), copied);
  EXPECT_EQ(page.At(2), copied);
  EXPECT_EQ(page.Count(), 3u);
}

// The clipboard keeps the item "b" as it was when copied, even after the row is replaced, saved
// and loaded again. New keeps the clipboard, and showing the dialog page empties it.
TEST(DialogPageClipboard, KeptByValueThroughEditsOpenAndNewButNotPageSetup) {
  testing_support::TempDir folder;
  content::CreateContentFolders(folder.Path());
  EditorSession session(folder.Path());
  Fill(session, "ab");
  DialogPage& page = session.Dialogs();
  RecordingPrompter prompter;
  ASSERT_TRUE(page.Copy(1));
  ASSERT_TRUE(page.Replace(1, Text("changed")));
  ASSERT_TRUE(page.Save(folder / "Dialogs/Other.dlg", Variables()));

  page.Load(folder / "Dialogs/Other.dlg", Variables());  // the store is renewed
  ASSERT_TRUE(page.Paste(std::nullopt, prompter));
  // The pasted item is the copy taken before the replace, and it is appended after the loaded
  // rows.
  EXPECT_EQ(Order(page), "achangedb");

  ASSERT_TRUE(session.New(prompter));
  EXPECT_TRUE(page.CanPaste());
  session.ShowPage(content::ContentKind::Dialog);
  EXPECT_FALSE(page.CanPaste());
  EXPECT_FALSE(page.Paste(std::nullopt, prompter));
}

TEST(DialogPageFiles, SavedInRowOrderAndReadBack) {
  testing_support::TempDir folder;
  content::CreateContentFolders(folder.Path());
  EditorSession session(folder.Path());
  DialogPage& page = session.Dialogs();
  RecordingPrompter prompter;
  // The rows are added as text, then the pause in front of it, then the animation in front of the
  // pause, and the drag moves the text to the end.
  page.Add(0, Text("Hi [TC]", 1), prompter);
  page.Add(1, *editor::MakeAnimationItem(48, 3), prompter);
  page.Add(1, editor::MakePauseItem(2), prompter);  // in front of the animation
  ASSERT_TRUE(page.Drag(0, 3));                     // the text goes last
  const auto file = folder / "Dialogs/Three.dlg";
  ASSERT_TRUE(page.Save(file, Variables()));
  // The file is the three encoded items in row order, 29 bytes in all.
  EXPECT_EQ(testing_support::ReadFile(file), std::string("\x19"
                                                         "05002"
                                                         "0\0"
                                                         "\x19"
                                                         "08003"
                                                         "0\0"
                                                         "\x19"
                                                         "2400AHi \x19"
                                                         "81\0",
                                                         29));

  const std::vector<DialogItem> saved = page.Items();
  // Loading the saved file gives back the same items and uses one record per row.
  page.Load(file, Variables());
  EXPECT_EQ(page.Items(), saved);
  EXPECT_EQ(page.RecordsUsed(), 3u);
}

// A step of +1 from the last row wraps to 0, and -1 from row 0 wraps to count - 1. A count of 0
// gives 0, and a row beyond the count stepping forward gives 0.
TEST(WrapRow, NextAndPreviousWrapBothWays) {
  struct Case {
    size_t row;
    int step;
    size_t count;
    size_t expected;
  };
  const std::vector<Case> cases = {{0, 1, 3, 1}, {2, 1, 3, 0},  {0, -1, 3, 2}, {1, -1, 3, 0},
                                   {0, 1, 1, 0}, {0, -1, 0, 0}, {5, 1, 3, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(editor::WrapRow(c.row, c.step, c.count), c.expected)
        << c.row << " " << c.step << " " << c.count;
  }
}

}  // namespace
