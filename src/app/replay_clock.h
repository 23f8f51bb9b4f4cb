#pragma once

#include <cstdint>
#include <optional>

#include "platform/clock.h"

namespace app {

// The system clock, whose millisecond counter can be held at a chosen time
// while the sign replays the milliseconds it has not yet ticked through.
// The process tick and sleeping are always the system's.
class ReplayClock final : public platform::Clock {
 public:
  uint32_t Milliseconds() override { return held_ ? *held_ : system_.Milliseconds(); }
  uint32_t TickCount() override { return system_.TickCount(); }
  void Sleep(uint32_t ms) override { system_.Sleep(ms); }

  uint32_t SystemMilliseconds() { return system_.Milliseconds(); }
  void Hold(uint32_t ms) { held_ = ms; }
  void Release() { held_.reset(); }

 private:
  platform::SystemClock system_;
  std::optional<uint32_t> held_;
};

}  // namespace app
