#pragma once

#include "platform/wall_clock.h"

namespace render {

// The time and date variables show the wall clock of the platform.
using LocalDateTime = platform::LocalDateTime;
using TimeOfDay = platform::WallClock;
using SystemTimeOfDay = platform::SystemWallClock;
using FixedTimeOfDay = platform::FixedWallClock;

// Where the variables take "now" from: the machine's local time unless a
// test or tool installed another source.
const TimeOfDay& CurrentTimeOfDay();
void SetTimeOfDay(const TimeOfDay* source);  // nullptr restores the local time

// Installs a source for the lifetime of the guard, then puts back the one
// that was installed before it, so guards nest.
class ScopedTimeOfDay {
 public:
  explicit ScopedTimeOfDay(const TimeOfDay& source);
  ~ScopedTimeOfDay();
  ScopedTimeOfDay(const ScopedTimeOfDay&) = delete;
  ScopedTimeOfDay& operator=(const ScopedTimeOfDay&) = delete;

 private:
  const TimeOfDay* previous_;
};

}  // namespace render
