#pragma once

#include <optional>

namespace editor {

// Items of the time and date window's groups, position 0 first.
enum class ShowTime { kHoursMinutesSeconds, kHoursMinutes, kHours, kMinutes, kSeconds };
enum class HourFormat { kTwelveHour, kTwentyFourHour };
enum class ShowDate { kDayMonthYear, kMonthDayYear, kYear, kMonth, kDay, kWeekDay };
enum class YearFormat { kTwoDigits, kFourDigits };
enum class MonthFormat { kAsName, kAsNumber };

// The choices of the time and date window and which of its groups can be
// used. Choosing a time item clears the date choice and the other way
// round, so at most one of the two pages holds a choice; the format groups
// that make no difference to that choice are greyed.
class TimeDateChoice {
 public:
  // As the window starts: hours, minutes and seconds on the 12-hour clock,
  // no date, both date formats on their first item and greyed.
  TimeDateChoice() = default;

  void Choose(ShowTime item);
  void Choose(HourFormat item);
  void Choose(ShowDate item);
  void Choose(YearFormat item);
  void Choose(MonthFormat item);

  std::optional<ShowTime> Time() const { return time_; }
  HourFormat Hours() const { return hours_; }
  std::optional<ShowDate> Date() const { return date_; }
  YearFormat Years() const { return years_; }
  MonthFormat Months() const { return months_; }

  bool HourFormatEnabled() const { return hourFormatEnabled_; }
  bool YearFormatEnabled() const { return yearFormatEnabled_; }
  bool MonthFormatEnabled() const { return monthFormatEnabled_; }

  // Position 0-29 in the time and date variable list (the variable code is
  // 0x90 + position); positions 8-15 are never given.
  int Position() const;

 private:
  void EnableDateFormats();

  std::optional<ShowTime> time_ = ShowTime::kHoursMinutesSeconds;
  HourFormat hours_ = HourFormat::kTwelveHour;
  std::optional<ShowDate> date_;
  YearFormat years_ = YearFormat::kTwoDigits;
  MonthFormat months_ = MonthFormat::kAsName;
  bool hourFormatEnabled_ = true;
  bool yearFormatEnabled_ = false;
  bool monthFormatEnabled_ = false;
};

// The result position of the groups as they stand (the first matching row
// of the window's table wins).
int TimeDatePosition(std::optional<ShowTime> time, HourFormat hours, std::optional<ShowDate> date,
                     YearFormat years, MonthFormat months);

}  // namespace editor
