#pragma once

#include <cstdint>

namespace render {

// A stopwatch on the process tick (platform::TickMs). Differences are taken
// in unsigned 32-bit arithmetic, so it keeps working across the tick's wrap.
class Stopwatch {
 public:
  Stopwatch() { Restart(); }

  void Restart();
  uint32_t Elapsed() const;
  bool HasElapsed(uint32_t ms) const { return Elapsed() >= ms; }
  // Waits until `ms` have passed since the call and returns the time waited.
  // Sleeps through the current clock, so a fake clock makes the wait instant.
  uint32_t Wait(uint32_t ms);

 private:
  uint32_t start_ = 0;
};

}  // namespace render
