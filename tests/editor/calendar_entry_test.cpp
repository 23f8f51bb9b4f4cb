/*
 * Checks the editing rules for a single calendar entry. A CalendarEntryEditing is built with a
 * remembered date, and Begin loads a record, where an empty record opens a new entry. ChooseMode,
 * SetStartDate, SetEndDate and ConfirmEndDate then edit the entry, and Accept yields the finished
 * record or nothing. The remembered date carries over from one Accept to the next Begin, so a
 * single object serves a run of entries.
 */
#include "editor/calendar_entry.h"

#include <gtest/gtest.h>

namespace {

using content::CalendarRecord;
using editor::CalendarEntryEditing;

constexpr double kToday = 38718;   // 2 January 2006
const CalendarRecord kNewEntry{};  // mode 255

// A new entry gets mode 0, the remembered date as its start, and an end one day later that stays
// disabled. For example, 38718 gives an end of 38719. Opening alone does not count as a change.
TEST(CalendarEntryOpen, ANewEntryOpensInModeZeroOnTheRememberedDate) {
  CalendarEntryEditing editing(kToday);
  editing.Begin(kNewEntry);
  EXPECT_EQ(editing.Mode(), 0);
  EXPECT_EQ(editing.StartDate(), kToday);
  EXPECT_EQ(editing.EndDate(), kToday + 1);
  EXPECT_FALSE(editing.EndDateEnabled());
  EXPECT_TRUE(editing.AcceptEnabled());
  EXPECT_FALSE(editing.Changed());
}

TEST(CalendarEntryOpen, AnExistingEntryOpensOnItsModeAndDates) {
  CalendarEntryEditing editing(kToday);
  // Records are brace-built as {start, end, mode}. Among modes 2 and 3 shown here, only mode 2
  // enables the end date.
  editing.Begin({kToday + 10, kToday + 40, 2});
  EXPECT_EQ(editing.Mode(), 2);
  EXPECT_EQ(editing.StartDate(), kToday + 10);
  EXPECT_EQ(editing.EndDate(), kToday + 40);
  EXPECT_TRUE(editing.EndDateEnabled());
  EXPECT_TRUE(editing.AcceptEnabled());
  editing.Begin({kToday + 5, 0, 3});
  EXPECT_EQ(editing.Mode(), 3);
  EXPECT_FALSE(editing.EndDateEnabled());
}

// Mode 2 needs an end strictly after the start. Until one is confirmed, Accept stays disabled and
// returns nothing.
TEST(CalendarEntryModes, ModeTwoWaitsForALaterEndDate) {
  CalendarEntryEditing editing(kToday);
  editing.Begin(kNewEntry);
  editing.ChooseMode(2);
  EXPECT_TRUE(editing.Changed());
  EXPECT_TRUE(editing.EndDateEnabled());
  EXPECT_EQ(editing.EndDate(), kToday + 1);
  EXPECT_FALSE(editing.AcceptEnabled());
  EXPECT_FALSE(editing.Accept());

  editing.SetEndDate(kToday);  // the start date itself
  // An end equal to the start is refused, and the end falls back to the one offered before (start
  // + 1).
  EXPECT_FALSE(editing.ConfirmEndDate());
  EXPECT_EQ(editing.EndDate(), kToday + 1);
  EXPECT_FALSE(editing.AcceptEnabled());

  editing.SetEndDate(kToday + 7);
  EXPECT_TRUE(editing.ConfirmEndDate());
  EXPECT_TRUE(editing.AcceptEnabled());

  // A start moved past the confirmed end needs a new end date.
  editing.SetStartDate(kToday + 9);
  // The start (today + 9) now lies past the confirmed end (today + 7), so Accept is disabled
  // again.
  EXPECT_FALSE(editing.AcceptEnabled());
}

TEST(CalendarEntryModes, ChoosingTheShownModeAgainIsNoChange) {
  CalendarEntryEditing editing(kToday);
  editing.Begin({kToday, 0, 1});
  // Choosing the mode already loaded leaves Changed false.
  editing.ChooseMode(1);
  EXPECT_FALSE(editing.Changed());
  editing.ChooseMode(3);
  editing.ChooseMode(1);
  // Once another mode has been chosen, Changed stays true even after returning to the loaded mode.
  // Only Cancel clears it.
  EXPECT_TRUE(editing.Changed());
  editing.Cancel();
  EXPECT_FALSE(editing.Changed());
}

// Mode 0 stores the start as the end, and modes 1 and 3 store 0. Mode 2 stores its confirmed end,
// and that end becomes the next offered date. Every other mode offers its start again.
TEST(CalendarEntryAccept, TheRecordAndTheNextOfferedDateByMode) {
  struct Case {
    int mode;
    double expectedEnd;
    double nextOffered;
  };
  const double start = kToday + 4;  // Friday 6 January 2006
  const double end = kToday + 30;
  const Case cases[] = {
      {0, start, start},
      {1, 0, start},
      {2, end, end},  // the next entry starts where this one ends
      {3, 0, start},
  };
  for (const Case& c : cases) {
    CalendarEntryEditing editing(kToday);
    editing.Begin(kNewEntry);
    editing.SetStartDate(start);
    editing.ChooseMode(c.mode);
    if (c.mode == 2) {
      editing.SetEndDate(end);
      ASSERT_TRUE(editing.ConfirmEndDate());
    }
    // Accept returns an optional record, which is empty when acceptance is not allowed.
    const auto record = editing.Accept();
    ASSERT_TRUE(record) << c.mode;
    EXPECT_EQ(*record, (CalendarRecord{start, c.expectedEnd, c.mode})) << c.mode;
    EXPECT_EQ(editing.RememberedDate(), c.nextOffered) << c.mode;
    // A new entry begun after Accept opens on RememberedDate, with the mode reset to 0.
    editing.Begin(kNewEntry);
    EXPECT_EQ(editing.StartDate(), c.nextOffered) << c.mode;
    EXPECT_EQ(editing.Mode(), 0) << c.mode;
  }
}

}  // namespace
