#pragma once

#include <cstdint>
#include <functional>
#include <optional>

namespace devicelink {

// A calendar date as the image entries hold it (year in full here; the
// entry keeps it modulo 100).
struct LinkDate {
  int year = 0;
  unsigned month = 0;
  unsigned day = 0;
};

// Where the linker takes "today" from; the system's local date by default,
// a fixed one in tests.
using DateSource = std::function<LinkDate()>;
LinkDate LocalToday();

// Calendar files count days since 30 December 1899. Day numbers outside
// that day to 31 December 9999 have no date.
constexpr uint32_t kLastDayNumber = 2958465;
std::optional<LinkDate> DateOfDayNumber(uint32_t dayNumber);
// The image's weekday bit of a day: Monday 0x01 up to Sunday 0x40.
uint8_t WeekdayBit(uint32_t dayNumber);

}  // namespace devicelink
