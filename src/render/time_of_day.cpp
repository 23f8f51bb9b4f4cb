/*
 * Keeps the process-wide source of "now" as a pointer that is null until a source is installed,
 * falling back to one static system clock.
 */
#include "render/time_of_day.h"

namespace render {

namespace {

const TimeOfDay* g_source = nullptr;

}  // namespace

const TimeOfDay& CurrentTimeOfDay() {
  static const SystemTimeOfDay system;
  return g_source != nullptr ? *g_source : system;
}

void SetTimeOfDay(const TimeOfDay* source) {
  g_source = source;
}

ScopedTimeOfDay::ScopedTimeOfDay(const TimeOfDay& source) : previous_(g_source) {
  SetTimeOfDay(&source);
}

ScopedTimeOfDay::~ScopedTimeOfDay() {
  SetTimeOfDay(previous_);
}

}  // namespace render
