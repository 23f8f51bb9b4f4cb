/*
 * Reads the machine's clock and splits the result into local calendar fields through localtime_r.
 */
#include "platform/wall_clock.h"

#include <ctime>

namespace platform {

LocalDateTime SystemWallClock::Now() const {
  return LocalTimeOf(std::time(nullptr));
}

LocalDateTime LocalTimeOf(std::time_t seconds) {
  std::tm local{};
  if (localtime_r(&seconds, &local) == nullptr) return LocalDateTime{};
  LocalDateTime moment;
  // std::tm counts years from 1900 and months from 0, so both are shifted; weekday keeps 0 =
  // Sunday.
  moment.year = local.tm_year + 1900;
  moment.month = local.tm_mon + 1;
  moment.day = local.tm_mday;
  moment.weekday = local.tm_wday;
  moment.hour = local.tm_hour;
  moment.minute = local.tm_min;
  moment.second = local.tm_sec;
  return moment;
}

}  // namespace platform
