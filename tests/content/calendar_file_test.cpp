/*
 * Tests calendar files: day numbers counted from 30 December 1899 and their conversion to dates
 * and weekdays, and the "name/start/end/mode/" text. It also covers the date texts shown for each
 * mode under the current locale, and how reading and saving treat bad, excess or unstorable
 * entries. The fixture puts in a one-language table whose xxAll key reads "Every", and restores
 * the saved table and the locale afterwards. Messages are captured, so each test can compare the
 * exact texts.
 */
#include "content/calendar_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/calendar_dates.h"
#include "content/list_order.h"
#include "content/upper_level_file.h"
#include "platform/locale_names.h"
#include "platform/messages.h"
#include "settings/language_tables.h"
#include "support/temp_dir.h"

namespace content {
namespace {

// Copies the characters of the text into the bytes ParseCalendar reads.
std::vector<uint8_t> Bytes(const std::string& text) {
  return {text.begin(), text.end()};
}

// Spanish-looking names and a "-" separator, to see that both come from the
// locale.
class DashedLocale final : public platform::LocaleNames {
 public:
  // The number the formatter asked for is put in the name, e.g. month 1 gives "mes1", so the test
  // sees which month and weekday were picked.
  std::string MonthName(int month) const override { return "mes" + std::to_string(month); }
  std::string WeekdayName(int weekday) const override { return "dia" + std::to_string(weekday); }
  char DateSeparator() const override { return '-'; }
  char TimeSeparator() const override { return '.'; }
};

class CalendarFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // TheLanguage returns the table that the date texts translate with, so a copy is kept and
    // assigned back in TearDown.
    saved_ = settings::TheLanguage();
    // Only English and the xxAll key, whose text "Every" begins the end column of kAlwaysInThisDay
    // entries.
    settings::TheLanguage().LoadFromBytes("xxLanguages\nEnglish\nxxAll\nEvery\nxxEnd\n");
    settings::TheLanguage().SetLanguage(1);
  }
  void TearDown() override {
    settings::TheLanguage() = saved_;
    // Undoes SetLocaleNames(&dashed) from one test, whose locale object is destroyed when that
    // test ends.
    platform::SetLocaleNames(nullptr);
  }

  settings::LanguageTables saved_;
  testing_support::TempDir dir_;
  platform::RecordingMessages messages_;
  // Declared after messages_, so the recorder exists before the scope routes messages to it, and
  // the scope ends first.
  platform::ScopedMessages scoped_{messages_};
};

TEST_F(CalendarFileTest, DayNumbersCountFromTheThirtiethOfDecember1899) {
  const struct {
    CivilDate date;
    int32_t day;
    int weekday;
  } cases[] = {
      {{1899, 12, 30}, 0, 6},
      {{1899, 12, 31}, 1, 0},
      {{1900, 1, 1}, 2, 1},
      {{1900, 3, 1}, 61, 4},
      {{2006, 1, 2}, 38719, 1},
      {{2006, 6, 1}, 38869, 4},
      {{2006, 8, 31}, 38960, 4},
      {{2000, 2, 29}, 36585, 2},
      {{1899, 12, 29}, -1, 5},
      {{1, 1, 1}, kFirstCalendarDay, 1},
      {{9999, 12, 31}, kLastCalendarDay, 5},
  };
  // Each case checks the conversion both ways and the weekday. 1899-12-31, day 1, is weekday 0 and
  // Monday 2006-01-02 is weekday 1, so weekdays count from Sunday as 0. Day 61 for 1900-03-01 (2 +
  // 31 + 28) shows that 1900 has no 29 February.
  for (const auto& c : cases) {
    EXPECT_EQ(DayNumberOf(c.date), c.day) << c.date.year << "-" << c.date.month;
    EXPECT_EQ(CivilDateOf(c.day), c.date) << c.day;
    EXPECT_EQ(WeekdayOf(c.day), c.weekday) << c.day;
  }
  // Fractional days are cut toward zero: -1.5 gives -1, not the -2 a floor would give.
  EXPECT_EQ(DayNumberOf(38719.99), 38719);
  EXPECT_EQ(DayNumberOf(-1.5), -1);
}

TEST_F(CalendarFileTest, EntriesAreWrittenWithTruncatedDays) {
  // Fractions are dropped on saving (38869.75 becomes 38869, 38960.2 becomes 38960). The modes are
  // written as kFromThisDayTo 2, kAlwaysInThisDay 3, kFromThisDay 1 and kOnlyThisDay 0.
  const std::vector<CalendarEntry> entries = {
      {"Summer.pnl", {38869.75, 38960.2, kFromThisDayTo}},
      {"Monday.pnl", {38719.5, 0, kAlwaysInThisDay}},
      {"Open.pnl", {38719, 0, kFromThisDay}},
      {"Day.pnl", {38720, 38720, kOnlyThisDay}},
  };
  ASSERT_TRUE(SaveCalendarFile(dir_ / "C.cld", entries));
  const std::string text = testing_support::ReadFile(dir_ / "C.cld");
  EXPECT_EQ(text,
            "Summer.pnl/38869/38960/2/Monday.pnl/38719/0/3/Open.pnl/38719/0/1/"
            "Day.pnl/38720/38720/0/");
  const auto read = LoadCalendarFile(dir_ / "C.cld");
  ASSERT_EQ(read.size(), entries.size());
  EXPECT_EQ(read[0], (CalendarEntry{"Summer.pnl", {38869, 38960, kFromThisDayTo}}));
  // Saving the read entries again gives the same bytes, so the cut days stay as they are.
  ASSERT_TRUE(SaveCalendarFile(dir_ / "Again.cld", read));
  EXPECT_EQ(testing_support::ReadFile(dir_ / "Again.cld"), text);
  EXPECT_TRUE(messages_.Texts().empty());
}

TEST_F(CalendarFileTest, DateColumnsFollowTheModeAndTheLocale) {
  struct Case {
    CalendarRecord record;
    std::string start;
    std::string end;
  };
  // Dates read day/month name/year with "/". kFromThisDay ends in "...", kModeNotAccepted has an
  // empty end, and the day 2.5 is cut to day 2, 1 January 1900.
  const Case english[] = {
      {{38719, 0, kAlwaysInThisDay}, "02/January/2006", "Every Monday"},
      {{38719, 0, kFromThisDay}, "02/January/2006", "..."},
      {{38869, 38960, kFromThisDayTo}, "01/June/2006", "31/August/2006"},
      {{2.5, 2.5, kOnlyThisDay}, "01/January/1900", "01/January/1900"},
      {{38719, 0, kModeNotAccepted}, "02/January/2006", ""},
  };
  for (const auto& c : english) {
    EXPECT_EQ(CalendarStartText(c.record), c.start);
    EXPECT_EQ(CalendarEndText(c.record), c.end);
  }
  DashedLocale dashed;
  platform::SetLocaleNames(&dashed);
  // The month names and the "-" come from the locale. For kAlwaysInThisDay the end is the xxAll
  // text followed by the locale's weekday name, so weekday 1 gives "Every dia1".
  EXPECT_EQ(CalendarStartText({38719, 0, kAlwaysInThisDay}), "02-mes1-2006");
  EXPECT_EQ(CalendarEndText({38719, 0, kAlwaysInThisDay}), "Every dia1");
  // The end text of kFromThisDayTo uses only the end day 38960, whatever the start.
  EXPECT_EQ(CalendarEndText({38722, 38960, kFromThisDayTo}), "31-mes8-2006");
}

TEST_F(CalendarFileTest, BadEntriesStopOrAreLeftOut) {
  struct Case {
    std::string text;
    std::vector<std::string> names;
    std::vector<std::string> messages;
  };
  // A text that ends inside an entry, with or without its last "/", stops reading and keeps the
  // earlier entries. So does a field that is not a number, a mode of "12" or an empty mode. Modes
  // 4 and 9, and the start day 2958466, only skip their entry, and one message counts the skips;
  // the start day -5 is kept.
  const Case cases[] = {
      {"A.pnl/38719/0/3/B.pnl/38719/0/", {"A.pnl"}, {kEndsInsideEntry}},
      {"A.pnl/38719/0/3/B.pnl/38719/0/3", {"A.pnl"}, {kEndsInsideEntry}},
      {"A.pnl/38719/0/3/B.pnl/3871x/0/3/", {"A.pnl"}, {kNotANumber}},
      {"A.pnl/38719/0/12/", {}, {kNotANumber}},
      {"A.pnl/38719/0//", {}, {kNotANumber}},
      {"A.pnl/38719/0/4/B.pnl/38719/0/9/C.pnl/1/0/1/", {"C.pnl"}, {SkippedEntriesMessage(2)}},
      {"A.pnl/2958466/0/1/B.pnl/-5/0/1/", {"B.pnl"}, {SkippedEntriesMessage(1)}},
  };
  for (const auto& c : cases) {
    // The recorder is cleared per case, so each case's message list stands alone.
    messages_.Clear();
    std::vector<std::string> names;
    for (const auto& entry : ParseCalendar(Bytes(c.text))) names.push_back(entry.name);
    EXPECT_EQ(names, c.names) << c.text;
    EXPECT_EQ(messages_.Texts(), c.messages) << c.text;
  }
}

TEST_F(CalendarFileTest, ReadingStopsAfterTwentyEntries) {
  std::string text;
  // Writes 25 entries, P0 to P24; reading keeps the first kMaxCalendarEntries (last P19) and gives
  // one kTooManyCalendarEntries message.
  for (int i = 0; i < 25; ++i) {
    const std::string number = std::to_string(i);
    text += 'P';
    text += number + ".pnl/" + number + "/0/1/";
  }
  const auto entries = ParseCalendar(Bytes(text));
  ASSERT_EQ(entries.size(), kMaxCalendarEntries);
  EXPECT_EQ(entries.back().name, "P19.pnl");
  EXPECT_EQ(messages_.Texts(), std::vector<std::string>{kTooManyCalendarEntries});
}

TEST_F(CalendarFileTest, EntriesThatCannotBeStoredAreRefused) {
  // The file's old text lets each refused save be shown to leave the file untouched.
  testing_support::WriteFile(dir_ / "C.cld", "Old.pnl/1/0/1/");
  // The three entries have a mode not accepted, a name holding "/" (the field separator) and a
  // start day of 1e12.
  const CalendarEntry refused[] = {{"A.pnl", {38719, 0, kModeNotAccepted}},
                                   {"A/B.pnl", {38719, 0, kFromThisDay}},
                                   {"A.pnl", {1e12, 0, kFromThisDay}}};
  for (const auto& entry : refused) {
    EXPECT_FALSE(SaveCalendarFile(dir_ / "C.cld", {entry}));
    EXPECT_EQ(testing_support::ReadFile(dir_ / "C.cld"), "Old.pnl/1/0/1/");
  }
}

TEST_F(CalendarFileTest, MoreEntriesThanTheReaderKeepsAreRefused) {
  testing_support::WriteFile(dir_ / "C.cld", "Old.pnl/1/0/1/");
  const CalendarEntry entry{"A.pnl", {38719, 0, kFromThisDay}};
  // One entry more than the reader keeps is refused with a message; exactly the maximum is saved
  // and read back in full, so writer and reader agree on the limit.
  EXPECT_FALSE(SaveCalendarFile(dir_ / "C.cld", std::vector(kMaxCalendarEntries + 1, entry)));
  EXPECT_EQ(testing_support::ReadFile(dir_ / "C.cld"), "Old.pnl/1/0/1/");
  EXPECT_EQ(messages_.Texts(), std::vector<std::string>{
                                   TooManyCalendarEntriesToStoreMessage(kMaxCalendarEntries + 1)});
  ASSERT_TRUE(SaveCalendarFile(dir_ / "C.cld", std::vector(kMaxCalendarEntries, entry)));
  EXPECT_EQ(LoadCalendarFile(dir_ / "C.cld").size(), kMaxCalendarEntries);
}

TEST_F(CalendarFileTest, FileOrderIsKeptUntilTheListIsPutInOrder) {
  const auto read =
      ParseCalendar(Bytes("C.pnl/300/0/1/A.pnl/100/0/1/B.pnl/300/0/3/D.pnl/100/0/1/"));
  std::vector<CalendarEntry> rows = read;
  const auto namesOf = [](const std::vector<CalendarEntry>& list) {
    std::vector<std::string> names;
    for (const auto& entry : list) names.push_back(entry.name);
    return names;
  };
  EXPECT_EQ(namesOf(rows), (std::vector<std::string>{"C.pnl", "A.pnl", "B.pnl", "D.pnl"}));
  // Here, entries with equal start days keep their file order: A and D (100) come before C and B
  // (300).
  PutInOrder(rows, [](const CalendarEntry& e) { return e.record.startDate; });
  EXPECT_EQ(namesOf(rows), (std::vector<std::string>{"A.pnl", "D.pnl", "C.pnl", "B.pnl"}));
}

}  // namespace
}  // namespace content
