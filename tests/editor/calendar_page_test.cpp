/*
 * Checks the calendar page operations on an EditorSession that shows the calendar page: adding
 * entries through a DateChooser, cutting, changing, column texts, and reading and writing calendar
 * files. ScriptedChooser answers the date window's question with a preset DateChoice and records
 * which record it was asked about. An empty answer means the window was cancelled. CalendarFixture
 * bundles the session, chooser and RecordingPrompter, and each Add sets the chooser's answer
 * before calling AddCalendarEntry, so the row is created and then given that record.
 */
#include "editor/calendar_page.h"

#include <gtest/gtest.h>

#include "content/calendar_dates.h"
#include "editor/editor_session.h"
#include "editor/recording_prompter.h"
#include "support/temp_dir.h"

namespace {

using content::CalendarEntry;
using content::CalendarRecord;
using content::ContentKind;
using editor::DateChoice;
using editor::EditorSession;
using editor::EntrySource;
using editor::RecordingPrompter;
using Shown = std::vector<std::string>;

double Day(int year, int month, int day) {
  // Converts a civil date into the day number that calendar records hold.
  return content::DayNumberOf(content::CivilDate{year, month, day});
}

class ScriptedChooser final : public editor::DateChooser {
 public:
  std::optional<DateChoice> ChooseDates(const std::vector<CalendarEntry>& rows,
                                        size_t row) override {
    // rows.at throws on a bad index. The record seen is the one the row held when the window
    // opened.
    seenRecord = rows.at(row).record;
    return answer;
  }
  std::optional<DateChoice> answer;
  CalendarRecord seenRecord;
};

struct CalendarFixture {
  EditorSession session{"/nowhere"};
  ScriptedChooser chooser;
  RecordingPrompter prompter;

  CalendarFixture() { session.ShowPage(ContentKind::Calendar); }
  // The source defaults to Drop, which matters for whether a cancel marks the session as changed.
  bool Add(const std::string& name, CalendarRecord record, EntrySource source = EntrySource::Drop) {
    chooser.answer = DateChoice{record, true};
    return editor::AddCalendarEntry(session, chooser, prompter, name, source, std::nullopt);
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& row : session.Calendars().Rows()) names.push_back(row.name);
    return names;
  }
};

// The chooser sees kModeNotAccepted for the row just added, so the window opens without a mode.
// Rows are ordered by start date. Two entries on 1 March keep the order in which they were added
// ("Spring" before "Also spring").
TEST(CalendarAdd, ANewRowOpensTheWindowWithoutModeAndStandsInDateOrder) {
  CalendarFixture f;
  f.Add("Summer.pnl", {Day(2006, 6, 1), Day(2006, 8, 31), 2});
  EXPECT_EQ(f.chooser.seenRecord.mode, content::kModeNotAccepted);
  f.Add("Spring.pnl", {Day(2006, 3, 1), 0, 1});
  f.Add("Also spring.pnl", {Day(2006, 3, 1), 0, 3});
  f.Add("New year.pnl", {Day(2006, 1, 1), Day(2006, 1, 1), 0});
  EXPECT_EQ(f.Names(), (std::vector<std::string>{"New year.pnl", "Spring.pnl", "Also spring.pnl",
                                                 "Summer.pnl"}));
}

TEST(CalendarAdd, TheTwentyFirstEntryIsRefusedUntilOneIsCut) {
  CalendarFixture f;
  // Twenty entries fill the calendar.
  for (int i = 0; i < 20; ++i) ASSERT_TRUE(f.Add("P.pnl", {Day(2006, 1, 1 + i), 0, 1}));
  EXPECT_FALSE(f.Add("Extra.pnl", {Day(2007, 1, 1), 0, 1}, EntrySource::DoubleClick));
  // The twenty-first is refused with one error prompt, and the count stays at 20.
  EXPECT_EQ(f.prompter.Shown(), (Shown{"error:xxToo much panels in the calendar"}));
  EXPECT_EQ(f.session.Calendars().Count(), 20u);
  EXPECT_TRUE(editor::CutCalendarEntry(f.session, 0));
  // After one cut, the same add succeeds.
  EXPECT_TRUE(f.Add("Extra.pnl", {Day(2007, 1, 1), 0, 1}));
}

// With the session marked saved first, a cancelled add removes the row it created. A DoubleClick
// add still counts as an edit, and a Drop add does not.
TEST(CalendarAdd, CancelRemovesTheRowAndOnlyADoubleClickCountsAsAnEdit) {
  for (const EntrySource source : {EntrySource::DoubleClick, EntrySource::Drop}) {
    CalendarFixture f;
    f.Add("A.pnl", {Day(2006, 1, 2), 0, 1});
    f.session.Saved();
    f.chooser.answer.reset();
    EXPECT_FALSE(
        editor::AddCalendarEntry(f.session, f.chooser, f.prompter, "B.pnl", source, std::nullopt));
    EXPECT_EQ(f.Names(), (std::vector<std::string>{"A.pnl"}));
    EXPECT_EQ(f.session.Changed(), source == EntrySource::DoubleClick);
  }
}

TEST(CalendarCut, TheOtherEntriesKeepTheirDatesAndModes) {
  CalendarFixture f;
  const std::vector<CalendarEntry> entries = {
      {"A.pnl", {Day(2006, 1, 2), Day(2006, 1, 2), 0}},
      {"B.pnl", {Day(2006, 2, 2), 0, 1}},
      {"C.pnl", {Day(2006, 3, 2), Day(2006, 4, 2), 2}},
      {"D.pnl", {Day(2006, 5, 5), 0, 3}},
  };
  for (const auto& entry : entries) f.Add(entry.name, entry.record);
  ASSERT_TRUE(editor::CutCalendarEntry(f.session, 1));
  // Cutting row 1 leaves the other three rows equal in name, dates and mode.
  EXPECT_EQ(f.session.Calendars().Rows(),
            (std::vector<CalendarEntry>{entries[0], entries[2], entries[3]}));
  // With no selected row (nullopt), nothing is cut and the call returns false.
  EXPECT_FALSE(editor::CutCalendarEntry(f.session, std::nullopt));
}

TEST(CalendarChange, CancelLeavesTheRecordAndAChangeReordersTheList) {
  CalendarFixture f;
  const CalendarRecord a{Day(2006, 1, 2), 0, 1};
  f.Add("A.pnl", a);
  f.Add("B.pnl", {Day(2006, 2, 2), 0, 1});
  f.session.Saved();
  f.chooser.answer.reset();
  // Cancelling the window leaves the record exactly as it was and the session unchanged.
  EXPECT_FALSE(editor::ChangeCalendarEntry(f.session, f.chooser, 0));
  EXPECT_EQ(f.session.Calendars().Rows()[0].record, a);
  EXPECT_FALSE(f.session.Changed());

  f.chooser.answer = DateChoice{{Day(2006, 3, 1), 0, 3}, true};
  // Moving A to 1 March puts it after B (2 February), because the list is re-sorted by start date.
  EXPECT_TRUE(editor::ChangeCalendarEntry(f.session, f.chooser, 0));
  EXPECT_EQ(f.Names(), (std::vector<std::string>{"B.pnl", "A.pnl"}));
  EXPECT_TRUE(f.session.Changed());
}

TEST(CalendarTexts, TheEndColumnByMode) {
  // Only "xxAll" is translated. Every other key passes through unchanged.
  const auto translate = [](const std::string& key) {
    return key == "xxAll" ? std::string("Every") : key;
  };
  struct Case {
    CalendarRecord record;
    const char* start;
    const char* end;
  };
  // The end column shows the end date for modes 0 and 2, "..." for mode 1, and for mode 3 the
  // translated "xxAll" followed by the weekday of the start date.
  const Case cases[] = {
      {{Day(2006, 6, 1), Day(2006, 6, 1), 0}, "01/June/2006", "01/June/2006"},
      {{Day(2006, 6, 1), 0, 1}, "01/June/2006", "..."},
      {{Day(2006, 6, 1), Day(2006, 8, 31), 2}, "01/June/2006", "31/August/2006"},
      {{Day(2006, 1, 2), 0, 3}, "02/January/2006", "Every Monday"},
      {{Day(2006, 1, 6), 0, 3}, "06/January/2006", "Every Friday"},
  };
  for (const Case& c : cases) {
    const auto [start, end] = editor::CalendarColumnTexts(c.record, translate);
    EXPECT_EQ(start, c.start);
    EXPECT_EQ(end, c.end);
  }
}

// A calendar file holds name/start/end/mode/ groups with day numbers written as integers. Reading
// keeps file order, the next add sorts every row by start date, and writing follows the sorted
// order.
TEST(CalendarFile, ReadsInFileOrderAndTheNextAddPutsTheListInDateOrder) {
  testing_support::TempDir folder;
  // The day number is cast to int so that it matches the integer text in the file.
  const std::string later = std::to_string(int(Day(2006, 6, 1)));
  const std::string earlier = std::to_string(int(Day(2006, 1, 2)));
  testing_support::WriteFile(folder / "In.cld",
                             "Late.pnl/" + later + "/0/1/Early.pnl/" + earlier + "/0/3/");
  CalendarFixture f;
  editor::ReadCalendar(f.session, folder / "In.cld");
  EXPECT_EQ(f.Names(), (std::vector<std::string>{"Late.pnl", "Early.pnl"}));
  f.Add("Middle.pnl", {Day(2006, 3, 3), 0, 1});
  EXPECT_EQ(f.Names(), (std::vector<std::string>{"Early.pnl", "Middle.pnl", "Late.pnl"}));
  ASSERT_TRUE(editor::WriteCalendar(f.session, folder / "Out.cld"));
  EXPECT_EQ(testing_support::ReadFile(folder / "Out.cld"),
            "Early.pnl/" + earlier + "/0/3/Middle.pnl/" + std::to_string(int(Day(2006, 3, 3))) +
                "/0/1/Late.pnl/" + later + "/0/1/");
}

}  // namespace
