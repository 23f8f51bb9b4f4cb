/*
 * Converts between fractional day counts since 30 December 1899, civil dates and weekdays, and
 * formats dates with the current locale's names. DayNumberOf(double) clamps to the valid range
 * before any conversion, so the formatting functions never pass an out-of-range day to
 * CivilDateOf. The civil conversions rebase these day counts to days since 1 January 1970 through
 * kDaysFrom1899To1970.
 */
#include "content/calendar_dates.h"

#include <cmath>
#include <cstdio>

#include "platform/locale_names.h"

namespace content {

namespace {

// From 30 December 1899 to 1 January 1970, the day the conversions count from.
constexpr int64_t kDaysFrom1899To1970 = 25569;

std::string TwoDigits(int value) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d", value);
  return text;
}

std::string FourDigits(int value) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d", value);
  return text;
}

}  // namespace

int32_t DayNumberOf(double date) {
  // The negated comparisons also send NaN to the first day, because every comparison with NaN is
  // false.
  if (!(date > kFirstCalendarDay - 1.0)) return kFirstCalendarDay;
  if (!(date < kLastCalendarDay + 1.0)) return kLastCalendarDay;
  // Truncation goes toward zero, so 45000.75 gives 45000 and -1.5 gives -1.
  return static_cast<int32_t>(std::trunc(date));
}

// Civil date <-> day count after Howard Hinnant's days_from_civil.
int32_t DayNumberOf(const CivilDate& date) {
  // The year is counted from March, so that the leap day falls at the end of it: January and
  // February belong to the year before.
  const int64_t y = date.year - (date.month <= 2 ? 1 : 0);
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yearOfEra = y - era * 400;
  const int64_t m = date.month;
  const int64_t dayOfYear = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + date.day - 1;
  const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // 719468 is the day count from 1 March of year 0 to 1 January 1970. For example, 1 January 1970
  // gives 0 here and 25569 as the result.
  const int64_t since1970 = era * 146097 + dayOfEra - 719468;
  return static_cast<int32_t>(since1970 + kDaysFrom1899To1970);
}

CivilDate CivilDateOf(int32_t dayNumber) {
  // This reverses the rebasing of DayNumberOf, so day 25569 gives 1 January 1970.
  const int64_t z = static_cast<int64_t>(dayNumber) - kDaysFrom1899To1970 + 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t dayOfEra = z - era * 146097;
  const int64_t yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const int64_t mp = (5 * dayOfYear + 2) / 153;
  const int day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
  const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  const int year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
  return {year, month, day};
}

int WeekdayOf(int32_t dayNumber) {
  // Day 0 was a Saturday.
  const int remainder = static_cast<int>((static_cast<int64_t>(dayNumber) + 6) % 7);
  return remainder < 0 ? remainder + 7 : remainder;
}

std::string FormatLongDate(double date) {
  const CivilDate civil = CivilDateOf(DayNumberOf(date));
  const auto& names = platform::CurrentLocaleNames();
  const char separator = names.DateSeparator();
  // For example, day 45000 with separator '/' gives "15/<month name>/2023" with the locale's name
  // of that month.
  return TwoDigits(civil.day) + separator + names.MonthName(civil.month) + separator +
         FourDigits(civil.year);
}

std::string FormatWeekday(double date) {
  return platform::CurrentLocaleNames().WeekdayName(WeekdayOf(DayNumberOf(date)));
}

}  // namespace content
