/*
 * Converts the linker's dates: today's date from the system wall clock, and calendar day numbers
 * counted from 30 December 1899 into dates and weekday bits.
 */
#include "image/linker_dates.h"

#include <chrono>

#include "platform/wall_clock.h"

namespace devicelink {

namespace {

using namespace std::chrono;

constexpr sys_days kDayZero = sys_days{year{1899} / December / 30};

sys_days DayOf(uint32_t dayNumber) {
  // Day 0 is 30 December 1899, so day 2 is 1 January 1900.
  return kDayZero + days{dayNumber};
}

}  // namespace

LinkDate LocalToday() {
  const platform::LocalDateTime now = platform::SystemWallClock().Now();
  return {now.year, static_cast<unsigned>(now.month), static_cast<unsigned>(now.day)};
}

std::optional<LinkDate> DateOfDayNumber(uint32_t dayNumber) {
  if (dayNumber > kLastDayNumber) return std::nullopt;
  const year_month_day date{DayOf(dayNumber)};
  return LinkDate{static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day())};
}

uint8_t WeekdayBit(uint32_t dayNumber) {
  const unsigned isoDay = weekday{DayOf(dayNumber)}.iso_encoding();  // Monday 1 .. Sunday 7
  // Wednesday, ISO day 3, gives 1 << 2 = 0x04.
  return static_cast<uint8_t>(1u << (isoDay - 1));
}

}  // namespace devicelink
