#include "render/time_of_day.h"

#include <ctime>

namespace render {

namespace {

const TimeOfDay* g_source = nullptr;

}  // namespace

LocalDateTime SystemTimeOfDay::Now() const {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (localtime_r(&now, &local) == nullptr) return LocalDateTime{};
  LocalDateTime moment;
  moment.year = local.tm_year + 1900;
  moment.month = local.tm_mon + 1;
  moment.day = local.tm_mday;
  moment.weekday = local.tm_wday;
  moment.hour = local.tm_hour;
  moment.minute = local.tm_min;
  moment.second = local.tm_sec;
  return moment;
}

const TimeOfDay& CurrentTimeOfDay() {
  static SystemTimeOfDay system;
  return g_source != nullptr ? *g_source : system;
}

void SetTimeOfDay(const TimeOfDay* source) {
  g_source = source;
}

}  // namespace render
