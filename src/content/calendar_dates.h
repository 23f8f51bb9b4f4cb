#pragma once

#include <cstdint>
#include <string>

namespace content {

// Calendar dates count days since 30 December 1899 (day 0); a fraction is
// the time of day. Days from 1 January 0001 to 31 December 9999 are valid.
inline constexpr int32_t kFirstCalendarDay = -693593;
inline constexpr int32_t kLastCalendarDay = 2958465;

struct CivilDate {
  int year = 1899;
  int month = 12;  // 1-12
  int day = 30;    // 1-31

  bool operator==(const CivilDate&) const = default;
};

// Whole day of a date: truncated toward zero, as the files hold it.
int32_t DayNumberOf(double date);
int32_t DayNumberOf(const CivilDate& date);
CivilDate CivilDateOf(int32_t dayNumber);
int WeekdayOf(int32_t dayNumber);  // 0 = Sunday

// "dd/mmmm/yyyy": two-digit day, the locale's month name, four-digit year,
// joined by the locale's date separator.
std::string FormatLongDate(double date);
// "dddd": the locale's name of the date's weekday.
std::string FormatWeekday(double date);

}  // namespace content
