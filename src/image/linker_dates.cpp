#include "image/linker_dates.h"

#include <chrono>
#include <ctime>

namespace devicelink {

namespace {

using namespace std::chrono;

constexpr sys_days kDayZero = sys_days{year{1899} / December / 30};

sys_days DayOf(uint32_t dayNumber) {
  return kDayZero + days{dayNumber};
}

}  // namespace

LinkDate LocalToday() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {local.tm_year + 1900, static_cast<unsigned>(local.tm_mon + 1),
          static_cast<unsigned>(local.tm_mday)};
}

std::optional<LinkDate> DateOfDayNumber(uint32_t dayNumber) {
  if (dayNumber > kLastDayNumber) return std::nullopt;
  const year_month_day date{DayOf(dayNumber)};
  return LinkDate{static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day())};
}

uint8_t WeekdayBit(uint32_t dayNumber) {
  const unsigned isoDay = weekday{DayOf(dayNumber)}.iso_encoding();  // Monday 1 .. Sunday 7
  return static_cast<uint8_t>(1u << (isoDay - 1));
}

}  // namespace devicelink
