/*
 * Checks the editor's band bar, which edits the same six band widths as the panel file, in
 * three-minute units. BandLayout needs a Press before drags, and each DragRightEdge moves one
 * limit within bounds set by the widths at that press. A checked Default box forces the default
 * widths, and SaveLayout and RestoreLayout keep and bring back a copy. BandRoles and ColourOf
 * decide how each band is drawn for a row list, and SlotPlacement wraps a layout with one row's
 * slot, the Night box and the Accept and Changed state.
 */
#include "editor/band_layout.h"

#include <gtest/gtest.h>

#include "content/panel_bands.h"

namespace {

using editor::BandLayout;
using editor::BandRole;
using editor::SlotPlacement;
using Widths = BandLayout::Widths;

constexpr int kNight = content::kNightSlot;
constexpr int kUnplaced = content::kUnplacedSlot;

// Converts a limit's position from units to minutes by the factor of three, then formats it as
// hours.
std::string LimitLabel(const BandLayout& layout, int limit) {
  return content::FormatHours(layout.LimitUnits(limit) * 3);
}

TEST(BandLayoutLabels, DefaultLimitsAndTheThreeMinuteUnit) {
  BandLayout layout;
  const char* expected[] = {"0:00", "7:00", "9:00", "13:30", "17:00", "20:30", "24:00"};
  // Limits 0 to 6 bound the six bands, so limit 0 is midnight and limit 6 is the day's end.
  for (int limit = 0; limit <= 6; ++limit) EXPECT_EQ(LimitLabel(layout, limit), expected[limit]);

  // 47 units from midnight: 141 minutes, shown to the ten below and written
  // as a multiple of 10.
  layout.Press();
  layout.DragRightEdge(0, 47);
  EXPECT_EQ(LimitLabel(layout, 1), "2:20");
  EXPECT_EQ(layout.BandMinutes(0, true), 140);
  EXPECT_EQ(layout.BandMinutes(1, false), 140);
}

TEST(BandLayoutDrag, LimitsStopAtTenUnitsAndTheDayEndNeverMoves) {
  struct Case {
    int band;
    int width;
    Widths expected;
  };
  // A drag sets the band's width and gives the difference to the next band, clamped so both keep
  // at least 10 units. Example: band 0 at 175 would leave band 1 at 5, so the drag stops at 170
  // and 10. Band 5's right edge is 24:00 and band 6 does not exist, so those drags change nothing.
  const Case cases[] = {
      {0, 150, {150, 30, 90, 70, 70, 70}},
      {0, 175, {170, 10, 90, 70, 70, 70}},  // band 1 keeps 10 units
      {0, 500, {170, 10, 90, 70, 70, 70}},
      {0, 3, {10, 170, 90, 70, 70, 70}},  // band 0 keeps 10 units
      {0, -20, {10, 170, 90, 70, 70, 70}},
      {4, 100, {140, 40, 90, 70, 100, 40}},
      {5, 20, {140, 40, 90, 70, 70, 70}},  // the 24:00 end
      {5, 200, {140, 40, 90, 70, 70, 70}},
      {6, 10, {140, 40, 90, 70, 70, 70}},  // no such band
  };
  for (const Case& c : cases) {
    BandLayout layout;
    layout.Press();
    layout.DragRightEdge(c.band, c.width);
    EXPECT_EQ(layout.Current(), c.expected) << c.band << " to " << c.width;
  }
}

TEST(BandLayoutDrag, ADragIsBoundedByTheWidthsAtThePressNotByItsOwnEarlierSteps) {
  BandLayout layout;
  layout.Press();
  layout.DragRightEdge(1, 120);  // bands 1 and 2 share 130 units at the press
  // The second step is measured against the press: bands 1 and 2 still share 130 units, so 60
  // leaves band 2 with 70, not the 10 left by the first step.
  layout.DragRightEdge(1, 60);
  EXPECT_EQ(layout.Current(), (Widths{140, 60, 70, 70, 70, 70}));
}

TEST(BandLayoutDefault, CheckedDefaultPutsBackTheDefaultWidthsOnEveryDrag) {
  BandLayout layout;
  layout.Press();
  layout.DragRightEdge(2, 30);
  // Checking Default replaces the dragged widths at once, and later drags snap back while it stays
  // checked.
  layout.SetDefaultChecked(true);
  EXPECT_EQ(layout.Current(), content::PanelBands::kDefaultWidths);
  layout.Press();
  layout.DragRightEdge(0, 100);
  EXPECT_EQ(layout.Current(), content::PanelBands::kDefaultWidths);
  layout.SetDefaultChecked(false);
  // The earlier Press still bounds this drag, so once Default is off band 0 takes the width asked
  // for.
  layout.DragRightEdge(0, 100);
  EXPECT_EQ(layout.Current()[0], 100);
}

TEST(BandLayoutSave, RestoreGivesBackTheWidthsAndTheDefaultBox) {
  BandLayout layout;
  layout.Press();
  layout.DragRightEdge(0, 100);
  layout.SaveLayout();
  const Widths saved = layout.Current();
  // Both changes made after SaveLayout, to the box and to a width, are undone by RestoreLayout.
  layout.SetDefaultChecked(true);
  layout.SetBandDuration(3, 300);
  layout.RestoreLayout();
  EXPECT_EQ(layout.Current(), saved);
  EXPECT_FALSE(layout.DefaultChecked());
}

TEST(BandLayoutText, NightTextOrHours) {
  BandLayout layout;
  // The translator wraps its key in angle brackets, so the test sees which key the night slot asks
  // for.
  auto translate = [](const std::string& key) { return "<" + key + ">"; };
  EXPECT_EQ(layout.SlotText(kNight, false, translate), "<xxNocturneText>");
  EXPECT_EQ(layout.SlotText(kNight, true, translate), "<xxNocturneText>");
  EXPECT_EQ(layout.SlotText(2, false, translate), "9:00");
  EXPECT_EQ(layout.SlotText(2, true, translate), "13:30");
  EXPECT_EQ(layout.SlotText(5, true, translate), "24:00");
}

TEST(BandRoles, EditedRowWinsOverAnotherRowInTheSameBand) {
  const std::vector<content::PanelFileEntry> rows = {{"A.squ", 0, 0, 1},
                                                     {"B.squ", 0, 0, 3},
                                                     {"", 0, 0, 4},
                                                     {"Edited.squ", 0, 0, 5},
                                                     {"N.squ", 0, 0, kNight}};
  // The edited row's slot in the list is ignored (it is 5 there).
  const auto roles = editor::BandRoles(rows, 3, 3);
  // Row 3 is the edited one and shows in band 3, hiding B.squ there; A.squ marks band 1, while the
  // nameless row in band 4 and the night row mark no band.
  const std::array<BandRole, 6> expected = {BandRole::Free, BandRole::OtherRow,
                                            BandRole::Free, BandRole::EditedRow,
                                            BandRole::Free, BandRole::Free};
  EXPECT_EQ(roles, expected);
  // With the edited row unplaced, B.squ shows in band 3 again.
  EXPECT_EQ(editor::BandRoles(rows, 3, kUnplaced)[3], BandRole::OtherRow);
}

TEST(BandColours, TheFourColours) {
  const auto check = [](BandRole role, int r, int g, int b) {
    const auto c = editor::ColourOf(role);
    EXPECT_EQ(c.red, r);
    EXPECT_EQ(c.green, g);
    EXPECT_EQ(c.blue, b);
  };
  check(BandRole::Free, 196, 196, 196);
  check(BandRole::OtherRow, 184, 132, 102);
  check(BandRole::EditedRow, 149, 188, 178);
  check(BandRole::Pressed, 78, 123, 112);
}

TEST(SlotPlacement, ANewRowNeedsABandOrTheNightBeforeAccept) {
  BandLayout layout;
  // A row opened unplaced has the bar on, but Accept stays off until a band is pressed.
  SlotPlacement placement(layout, kUnplaced);
  EXPECT_TRUE(placement.BarEnabled());
  EXPECT_FALSE(placement.AcceptEnabled());
  // Moving limits does not place the row.
  layout.Press();
  placement.DragRightEdge(0, 120);
  EXPECT_FALSE(placement.AcceptEnabled());
  EXPECT_FALSE(placement.Changed());
  // Pressing a band places the row there and counts as a change.
  placement.PressBand(3);
  EXPECT_EQ(placement.Slot(), 3);
  EXPECT_TRUE(placement.AcceptEnabled());
  EXPECT_TRUE(placement.Changed());
}

TEST(SlotPlacement, NightBoxTurnsTheBarOffAndUncheckingLeavesTheRowUnplaced) {
  BandLayout layout;
  SlotPlacement placement(layout, 2);
  // Checking Night puts the row in the night slot and turns the bar off, so band presses are
  // ignored.
  placement.SetNightChecked(true);
  EXPECT_EQ(placement.Slot(), kNight);
  EXPECT_FALSE(placement.BarEnabled());
  EXPECT_TRUE(placement.AcceptEnabled());
  placement.PressBand(1);  // the bar is off
  EXPECT_EQ(placement.Slot(), kNight);
  // Unchecking does not go back to band 2; the row becomes unplaced and needs a new press.
  placement.SetNightChecked(false);
  EXPECT_EQ(placement.Slot(), kUnplaced);
  EXPECT_TRUE(placement.BarEnabled());
  EXPECT_FALSE(placement.AcceptEnabled());
}

TEST(SlotPlacement, ANightRowOpensWithTheBarOff) {
  BandLayout layout;
  // A row already in the night slot opens with the box checked and counts as unchanged.
  SlotPlacement placement(layout, kNight);
  EXPECT_TRUE(placement.NightChecked());
  EXPECT_FALSE(placement.BarEnabled());
  EXPECT_FALSE(placement.Changed());
}

TEST(SlotPlacement, MovingALimitOrTheDefaultBoxChangesAPlacedRow) {
  struct Case {
    const char* what;
    bool defaultChecked;
    void (*act)(SlotPlacement&, BandLayout&);
    bool changed;
  };
  // For a row placed in band 1, a real limit move or a toggle of the Default box counts as a
  // change and enables Accept; Cancel clears the change.
  const Case cases[] = {
      {"drag", false, [](SlotPlacement& p, BandLayout& l) { l.Press(), p.DragRightEdge(1, 20); },
       true},
      // With "Default" checked a drag snaps back and changes nothing.
      {"drag under default", true,
       [](SlotPlacement& p, BandLayout& l) { l.Press(), p.DragRightEdge(1, 20); }, false},
      {"check default", false, [](SlotPlacement& p, BandLayout&) { p.SetDefaultChecked(true); },
       true},
      {"uncheck default", true, [](SlotPlacement& p, BandLayout&) { p.SetDefaultChecked(false); },
       true},
  };
  for (const Case& c : cases) {
    BandLayout layout;
    // The Default state is set before the placement is built, so unchecking it in a case is a real
    // toggle.
    layout.SetDefaultChecked(c.defaultChecked);
    SlotPlacement placement(layout, 1);
    c.act(placement, layout);
    EXPECT_EQ(placement.Changed(), c.changed) << c.what;
    EXPECT_EQ(placement.AcceptEnabled(), c.changed) << c.what;
    placement.Cancel();
    EXPECT_FALSE(placement.Changed()) << c.what;
  }
}

}  // namespace
