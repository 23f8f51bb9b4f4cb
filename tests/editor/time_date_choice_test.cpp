/*
 * Checks TimeDateChoice, the state of the window that picks a time or date variable. Choose takes
 * a shown time, a shown date or one of three formats, and Position gives the table row the current
 * picks select. A time and a date exclude each other, and formats stay as chosen while their group
 * is idle. The enabled flags tell which format groups the current pick uses. The last test renders
 * each position through render::TimeVariableText to check the example text.
 */
#include "editor/time_date_choice.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/locale_names.h"
#include "render/text_tokens_time_forms.h"

namespace {

using editor::HourFormat;
using editor::MonthFormat;
using editor::ShowDate;
using editor::ShowTime;
using editor::TimeDateChoice;
using editor::YearFormat;

using Step = std::function<void(TimeDateChoice&)>;
// Pick turns any choosable value into a step, so a case can list the clicks in order. The auto
// parameter makes it a template, one per item type.
Step Pick(auto item) {
  return [item](TimeDateChoice& choice) { choice.Choose(item); };
}

// The three flags are the enabled state of the hour, year and month format groups after the steps
// have run.
struct ChoiceCase {
  std::vector<Step> steps;
  int position;
  bool hourFormat;  // enabled
  bool yearFormat;
  bool monthFormat;
};

// What the user clicks, in order, and what the window then shows.
class TimeDateChoiceClicks : public testing::TestWithParam<ChoiceCase> {};

// The steps run in order on a fresh choice, then the position and the three enabled flags are
// compared.
TEST_P(TimeDateChoiceClicks, GiveThePositionAndGreyTheIdleGroups) {
  const ChoiceCase& c = GetParam();
  TimeDateChoice choice;
  for (const Step& step : c.steps) step(choice);
  EXPECT_EQ(choice.Position(), c.position);
  EXPECT_EQ(choice.HourFormatEnabled(), c.hourFormat);
  EXPECT_EQ(choice.YearFormatEnabled(), c.yearFormat);
  EXPECT_EQ(choice.MonthFormatEnabled(), c.monthFormat);
}

// For times, hours-minutes-seconds is 0 on 24 hours and 2 on 12, hours-minutes is 1 and 3, hours
// is 4 and 5, minutes is 6 and seconds 7. For dates, year is 17, month 19, day 20, week day 21,
// day-month-year 25 and month-day-year 29. A four-digit year takes 1 off, and a month as number
// takes 1 off a lone month but 2 off a whole date. For example, day-month-year with both is 25 - 1
// - 2 = 22.
INSTANTIATE_TEST_SUITE_P(
    Table, TimeDateChoiceClicks,
    testing::Values(
        // As created: hh:nn:ss on the 12-hour clock, date formats greyed.
        ChoiceCase{{}, 2, true, false, false},
        ChoiceCase{{Pick(HourFormat::kTwentyFourHour)}, 0, true, false, false},
        ChoiceCase{{Pick(ShowTime::kHoursMinutes)}, 3, true, false, false},
        ChoiceCase{{Pick(ShowTime::kHoursMinutes), Pick(HourFormat::kTwentyFourHour)},
                   1,
                   true,
                   false,
                   false},
        ChoiceCase{{Pick(ShowTime::kHours)}, 5, true, false, false},
        ChoiceCase{
            {Pick(HourFormat::kTwentyFourHour), Pick(ShowTime::kHours)}, 4, true, false, false},
        // Minutes and seconds grey the hour format, whatever it shows.
        ChoiceCase{{Pick(ShowTime::kMinutes)}, 6, false, false, false},
        ChoiceCase{
            {Pick(HourFormat::kTwentyFourHour), Pick(ShowTime::kMinutes)}, 6, false, false, false},
        ChoiceCase{{Pick(ShowTime::kSeconds)}, 7, false, false, false},
        // Whole dates: both formats count.
        ChoiceCase{{Pick(ShowDate::kDayMonthYear)}, 25, false, true, true},
        ChoiceCase{
            {Pick(ShowDate::kDayMonthYear), Pick(YearFormat::kFourDigits)}, 24, false, true, true},
        ChoiceCase{
            {Pick(ShowDate::kDayMonthYear), Pick(MonthFormat::kAsNumber)}, 23, false, true, true},
        ChoiceCase{{Pick(ShowDate::kDayMonthYear), Pick(YearFormat::kFourDigits),
                    Pick(MonthFormat::kAsNumber)},
                   22,
                   false,
                   true,
                   true},
        ChoiceCase{{Pick(ShowDate::kMonthDayYear)}, 29, false, true, true},
        ChoiceCase{
            {Pick(ShowDate::kMonthDayYear), Pick(YearFormat::kFourDigits)}, 28, false, true, true},
        ChoiceCase{
            {Pick(ShowDate::kMonthDayYear), Pick(MonthFormat::kAsNumber)}, 27, false, true, true},
        ChoiceCase{{Pick(YearFormat::kFourDigits), Pick(MonthFormat::kAsNumber),
                    Pick(ShowDate::kMonthDayYear)},
                   26,
                   false,
                   true,
                   true},
        // Year alone: the month format is greyed and does not count.
        ChoiceCase{{Pick(ShowDate::kYear)}, 17, false, true, false},
        ChoiceCase{{Pick(ShowDate::kYear), Pick(YearFormat::kFourDigits)}, 16, false, true, false},
        ChoiceCase{
            {Pick(MonthFormat::kAsNumber), Pick(ShowDate::kYear), Pick(YearFormat::kFourDigits)},
            16,
            false,
            true,
            false},
        ChoiceCase{{Pick(ShowDate::kMonth)}, 19, false, false, true},
        ChoiceCase{
            {Pick(YearFormat::kFourDigits), Pick(ShowDate::kMonth), Pick(MonthFormat::kAsNumber)},
            18,
            false,
            false,
            true},
        ChoiceCase{{Pick(ShowDate::kDay), Pick(YearFormat::kFourDigits)}, 20, false, false, false},
        ChoiceCase{{Pick(ShowDate::kWeekDay)}, 21, false, false, false},
        // A date clears the time and a time clears the date again; the
        // formats chosen meanwhile are kept.
        ChoiceCase{{Pick(HourFormat::kTwentyFourHour), Pick(ShowDate::kYear),
                    Pick(ShowTime::kHoursMinutes)},
                   1,
                   true,
                   false,
                   false},
        ChoiceCase{{Pick(ShowDate::kDayMonthYear), Pick(YearFormat::kFourDigits),
                    Pick(ShowTime::kSeconds), Pick(ShowDate::kDayMonthYear)},
                   24,
                   false,
                   true,
                   true}));

// Choosing a date empties Time(), and choosing a time empties Date().
TEST(TimeDateChoice, DateAndTimeChoicesExcludeEachOther) {
  TimeDateChoice choice;
  choice.Choose(ShowDate::kMonth);
  EXPECT_FALSE(choice.Time().has_value());
  EXPECT_EQ(choice.Date(), ShowDate::kMonth);
  choice.Choose(ShowTime::kHours);
  EXPECT_FALSE(choice.Date().has_value());
  EXPECT_EQ(choice.Time(), ShowTime::kHours);
}

// With neither a time nor a date, the free function gives 0 whatever the hour format, while a
// fresh TimeDateChoice gives 2, as the table shows.
TEST(TimeDatePosition, NothingChosenGivesHoursMinutesSeconds) {
  EXPECT_EQ(editor::TimeDatePosition(std::nullopt, HourFormat::kTwelveHour, std::nullopt,
                                     YearFormat::kFourDigits, MonthFormat::kAsNumber),
            0);
}

// When both are given the time decides, so seconds give 7 and the week day is ignored.
TEST(TimeDatePosition, TimeRowsComeBeforeDateRows) {
  // Never shown by the window, but the table is read from the top.
  EXPECT_EQ(
      editor::TimeDatePosition(ShowTime::kSeconds, HourFormat::kTwelveHour, ShowDate::kWeekDay,
                               YearFormat::kTwoDigits, MonthFormat::kAsName),
      7);
}

// The example the window shows is the variable's own form at that moment.
TEST(TimeDateChoice, PositionsNameTheFormOfTheirExample) {
  // The hour, minute and second fields 15, 4 and 5 give 03:04:05 PM on the 12-hour clock. The year
  // shows as 2024 or 24, the month as December or 12, and the week day as Sunday.
  const platform::LocalDateTime moment{2024, 12, 8, 0, 15, 4, 5};
  const platform::EnglishLocaleNames names;
  struct Example {
    std::vector<Step> steps;
    std::string text;
  };
  const std::vector<Example> examples = {
      {{}, "03:04:05 PM"},
      {{Pick(ShowTime::kMinutes)}, "04"},
      {{Pick(ShowDate::kYear), Pick(YearFormat::kFourDigits)}, "2024"},
      {{Pick(ShowDate::kYear)}, "24"},
      {{Pick(ShowDate::kDayMonthYear), Pick(YearFormat::kFourDigits)}, "08/December/2024"},
      {{Pick(ShowDate::kMonthDayYear), Pick(MonthFormat::kAsNumber)}, "12/08/24"},
      {{Pick(ShowDate::kWeekDay)}, "Sunday"},
  };
  for (const Example& example : examples) {
    TimeDateChoice choice;
    for (const Step& step : example.steps) step(choice);
    // The position plus 0x90 makes the variable code that TimeVariableText reads, and the cast
    // keeps it in one byte.
    const auto code = static_cast<uint8_t>(0x90 + choice.Position());
    EXPECT_EQ(render::TimeVariableText(code, moment, names), example.text)
        << "position " << choice.Position();
  }
}

}  // namespace
