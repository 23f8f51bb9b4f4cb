/*
 * Drives the panel page functions, which take the session, a BandLayout and a SlotChooser. Adding
 * or changing an entry hands the rows to the chooser, which may edit the layout and then accept
 * with a slot or cancel. Rows stay sorted by slot, adding is refused once 20 or more entries
 * stand, and cancelling puts the layout back. ReadPanel and WritePanel move the entries and the
 * band widths to and from the slash-separated file.
 */
#include "editor/panel_page.h"

#include <gtest/gtest.h>

#include <functional>

#include "editor/editor_session.h"
#include "editor/recording_prompter.h"
#include "platform/messages.h"
#include "support/temp_dir.h"

namespace {

using content::ContentKind;
using content::PanelFileEntry;
using editor::BandLayout;
using editor::EditorSession;
using editor::EntrySource;
using editor::RecordingPrompter;
using editor::SlotChoice;
using Shown = std::vector<std::string>;

constexpr int kNight = content::kNightSlot;

// Stands in for the schedule window: runs `act` on the layout as the user
// would (dragging limits), then accepts with `answer` or cancels.
class ScriptedChooser final : public editor::SlotChooser {
 public:
  // The layout is held by reference, so act changes the same layout the page functions check
  // afterwards.
  explicit ScriptedChooser(BandLayout& layout) : layout_(layout) {}
  std::optional<SlotChoice> ChooseSlot(const std::vector<PanelFileEntry>& rows,
                                       size_t row) override {
    // The rows and row index are stored as passed, so a test can see the list the window was
    // opened on.
    seenRows = rows;
    seenRow = row;
    if (act) act(layout_);
    // An empty answer is a cancel.
    return answer;
  }

  std::optional<SlotChoice> answer;
  std::function<void(BandLayout&)> act;
  std::vector<PanelFileEntry> seenRows;
  // The value 99 stays if the chooser was never called.
  size_t seenRow = 99;

 private:
  BandLayout& layout_;
};

std::vector<std::pair<std::string, int>> NamesAndSlots(const EditorSession& session) {
  std::vector<std::pair<std::string, int>> rows;
  for (const auto& row : session.Panels().Rows()) rows.emplace_back(row.name, row.slot);
  return rows;
}

struct PanelFixture {
  EditorSession session{"/nowhere"};
  BandLayout layout;
  ScriptedChooser chooser{layout};
  RecordingPrompter prompter;

  PanelFixture() { session.ShowPage(ContentKind::Panel); }
  // The chooser will accept with the given slot and a true second member, which the page treats as
  // a changed accept. The source and the drop row pass straight to AddPanelEntry.
  bool Add(const std::string& name, int slot, EntrySource source = EntrySource::Drop,
           std::optional<size_t> before = std::nullopt) {
    chooser.answer = SlotChoice{slot, true};
    return editor::AddPanelEntry(session, layout, chooser, prompter, name, source, before);
  }
};

// The new row is inserted at the drop index and handed to the window with kUnplacedSlot before any
// slot is chosen. It stands where it was dropped, not yet in slot order.
TEST(PanelAdd, TheWindowSeesTheNewUnplacedRowWhereItWasDropped) {
  PanelFixture f;
  f.Add("A.squ", 2);
  f.Add("B.squ", 5);
  f.chooser.answer = SlotChoice{4, true};
  ASSERT_TRUE(editor::AddPanelEntry(f.session, f.layout, f.chooser, f.prompter, "New.squ",
                                    EntrySource::Drop, 1));
  EXPECT_EQ(f.chooser.seenRow, 1u);
  ASSERT_EQ(f.chooser.seenRows.size(), 3u);
  EXPECT_EQ(f.chooser.seenRows[1].name, "New.squ");
  EXPECT_EQ(f.chooser.seenRows[1].slot, content::kUnplacedSlot);
}

// After each accept the row moves to its slot's place. Between equal slots the drop order holds:
// dropped on row 0, the second slot-2 entry lands before the first one. The night slot sorts after
// slot 5.
TEST(PanelAdd, EntriesStandInSlotOrderWithEqualSlotsInTheirOrder) {
  PanelFixture f;
  f.Add("Two.squ", 2);
  f.Add("Night.squ", kNight);
  f.Add("Five.squ", 5);
  f.Add("Zero.squ", 0);                             // added last, stands first
  f.Add("Two again.squ", 2, EntrySource::Drop, 0);  // dropped on the first row
  using Rows = std::vector<std::pair<std::string, int>>;
  EXPECT_EQ(NamesAndSlots(f.session), (Rows{{"Zero.squ", 0},
                                            {"Two again.squ", 2},
                                            {"Two.squ", 2},
                                            {"Five.squ", 5},
                                            {"Night.squ", kNight}}));
}

// Twenty entries with slots 0 to 5 fill the panel. The refusal shows only an error, with no beep,
// and leaves the session unchanged. After one cut a new entry fits again and the count is back at
// 20.
TEST(PanelAdd, TheTwentyFirstEntryIsRefusedUntilOneIsCut) {
  PanelFixture f;
  for (int i = 0; i < 20; ++i) ASSERT_TRUE(f.Add("S" + std::to_string(i) + ".squ", i % 6));
  f.session.Saved();
  EXPECT_FALSE(f.Add("One too many.squ", 1));
  EXPECT_EQ(f.prompter.Shown(), (Shown{"error:xxToo much sequences in the panel"}));
  EXPECT_EQ(f.session.Panels().Count(), 20u);
  EXPECT_FALSE(f.session.Changed());  // a refused drop is no edit

  EXPECT_TRUE(editor::CutPanelEntry(f.session, 7));
  EXPECT_TRUE(f.Add("One more.squ", 1));
  EXPECT_EQ(f.session.Panels().Count(), 20u);
}

// The chooser widens band 0 and ticks the default box, then cancels. The row is removed, and the
// widths and box go back to what they were before the window opened. Only the double-click leaves
// the session changed.
TEST(PanelAdd, CancelRemovesTheRowAndPutsTheLayoutBack) {
  struct Case {
    EntrySource source;
    bool changedAfterCancel;
  };
  // A double-click is an edit at once; a drop only once accepted.
  for (const Case c : {Case{EntrySource::DoubleClick, true}, Case{EntrySource::Drop, false}}) {
    PanelFixture f;
    f.Add("A.squ", 3);
    f.session.Saved();
    const BandLayout::Widths before = f.layout.Current();
    f.chooser.answer.reset();
    f.chooser.act = [](BandLayout& layout) {
      layout.Press();
      layout.DragRightEdge(0, 30);
      layout.SetDefaultChecked(true);
    };
    EXPECT_FALSE(
        editor::AddPanelEntry(f.session, f.layout, f.chooser, f.prompter, "B.squ", c.source, {}));
    EXPECT_EQ(f.session.Panels().Count(), 1u);
    EXPECT_EQ(f.layout.Current(), before);
    EXPECT_FALSE(f.layout.DefaultChecked());
    EXPECT_EQ(f.session.Changed(), c.changedAfterCancel);
  }
}

TEST(PanelChange, CancelKeepsSlotAndLayoutAndAnUnchangedAcceptIsNoEdit) {
  PanelFixture f;
  f.Add("A.squ", 1);
  f.Add("B.squ", 4);
  f.session.Saved();
  const BandLayout::Widths before = f.layout.Current();

  // Cancelling after changing band 1's duration keeps slot 1 and restores the layout.
  f.chooser.answer.reset();
  f.chooser.act = [](BandLayout& layout) { layout.SetBandDuration(1, 600); };
  EXPECT_FALSE(editor::ChangePanelEntry(f.session, f.layout, f.chooser, 0));
  EXPECT_EQ(f.session.Panels().Rows()[0].slot, 1);
  EXPECT_EQ(f.layout.Current(), before);

  f.chooser.act = nullptr;
  // Accepting slot 1 with a false second member changes nothing, so ChangePanelEntry returns false
  // and the session stays saved.
  f.chooser.answer = SlotChoice{1, false};
  EXPECT_FALSE(editor::ChangePanelEntry(f.session, f.layout, f.chooser, 0));
  EXPECT_FALSE(f.session.Changed());

  // Moved to the night: reported as a change, and the row goes last.
  f.chooser.answer = SlotChoice{kNight, true};
  EXPECT_TRUE(editor::ChangePanelEntry(f.session, f.layout, f.chooser, 0));
  EXPECT_TRUE(f.session.Changed());
  EXPECT_EQ(f.session.Panels().Rows().back().name, "A.squ");
}

// Both no selection and an index past the single row are ignored without marking a change.
TEST(PanelCut, NothingWithoutASelectedRow) {
  PanelFixture f;
  f.Add("A.squ", 1);
  f.session.Saved();
  EXPECT_FALSE(editor::CutPanelEntry(f.session, std::nullopt));
  EXPECT_FALSE(editor::CutPanelEntry(f.session, 3));
  EXPECT_FALSE(f.session.Changed());
  EXPECT_EQ(f.session.Panels().Count(), 1u);
}

// Row hours come from the layout. Band 3 starts at 13:30 and by default lasts 210 minutes, so it
// ends at 17:00; with its duration set to 120 minutes it ends at 15:30. A night row shows the
// translated night text for both hours.
TEST(PanelHours, BandHoursFollowTheLayoutAndTheNightShowsItsText) {
  BandLayout layout;
  const auto translate = [](const std::string& key) {
    return key == "xxNocturneText" ? std::string("(night)") : key;
  };
  using Hours = std::pair<std::string, std::string>;
  EXPECT_EQ(editor::PanelRowHours({"A.squ", 0, 0, 3}, layout, translate),
            (Hours{"13:30", "17:00"}));
  EXPECT_EQ(editor::PanelRowHours({"N.squ", 0, 0, kNight}, layout, translate),
            (Hours{"(night)", "(night)"}));
  layout.SetBandDuration(3, 120);
  EXPECT_EQ(editor::PanelRowHours({"A.squ", 0, 0, 3}, layout, translate),
            (Hours{"13:30", "15:30"}));
}

TEST(PanelFile, ReadingSetsTheBandsAndSavingWritesTheirHours) {
  testing_support::TempDir folder;
  platform::RecordingMessages messages;
  // While useMessages lives, messages go to the recorder, and the empty record at the end shows
  // that neither the read nor the write reported anything.
  platform::ScopedMessages useMessages(messages);
  // Band 0 widened to 150 units (450 minutes), and a night entry.
  testing_support::WriteFile(folder / "In.pnl", "Morning.squ/0/450/0/Night.squ/0/1440/128/");
  PanelFixture f;
  editor::ReadPanel(f.session, f.layout, folder / "In.pnl");
  // Band widths are in units of 3 minutes: 450 minutes gives 150 units, and band 1 is 30 units.
  EXPECT_EQ(f.layout.Current()[0], 150);
  EXPECT_EQ(f.layout.Current()[1], 30);
  ASSERT_EQ(f.session.Panels().Count(), 2u);

  // Noon is dropped on row 0 with slot 2 and sorts between Morning (slot 0) and Night.
  f.Add("Noon.squ", 2, EntrySource::Drop, 0);
  ASSERT_TRUE(editor::WritePanel(f.session, f.layout, folder / "Out.pnl"));
  // The written hours are the band's own: 540 is band 0's 450 minutes plus band 1's 30 units of 3
  // minutes, and 810 is 13:30.
  EXPECT_EQ(testing_support::ReadFile(folder / "Out.pnl"),
            "Morning.squ/0/450/0/Noon.squ/540/810/2/Night.squ/0/1440/128/");
  EXPECT_TRUE(messages.Texts().empty());
}

// ReadPanel keeps all 22 entries. Adding stays refused until cuts bring the count below 20, which
// here happens after the third cut, at 19.
TEST(PanelFile, AFileOfMoreThanTwentyEntriesIsKeptWholeAndTakesNoMore) {
  testing_support::TempDir folder;
  std::string text;
  for (int i = 0; i < 22; ++i) text += "S" + std::to_string(i) + ".squ/0/1440/128/";
  testing_support::WriteFile(folder / "Big.pnl", text);
  PanelFixture f;
  editor::ReadPanel(f.session, f.layout, folder / "Big.pnl");
  EXPECT_EQ(f.session.Panels().Count(), 22u);
  EXPECT_FALSE(f.Add("More.squ", 1));
  editor::CutPanelEntry(f.session, 0);
  editor::CutPanelEntry(f.session, 0);
  EXPECT_FALSE(f.Add("More.squ", 1));  // 20 still
  editor::CutPanelEntry(f.session, 0);
  EXPECT_TRUE(f.Add("More.squ", 1));
}

}  // namespace
