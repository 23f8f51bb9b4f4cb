/*
 * Supplies the process clock. CurrentClock gives the installed clock or a static SystemClock, and
 * ProcessClock gives a forwarder that looks up CurrentClock again at every call. SetClock swaps
 * g_clock and hands back the previous value so that ScopedClock can restore it.
 */
#include "platform/clock.h"

#include <chrono>
#include <thread>

namespace platform {

namespace {

uint32_t SteadyMilliseconds() {
  const auto since = std::chrono::steady_clock::now().time_since_epoch();
  // Milliseconds since the steady clock's epoch, cut to 32 bits, so the count wraps about every
  // 49.7 days; both SystemClock counters read this same value.
  return static_cast<uint32_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

Clock* g_clock = nullptr;

// Reads the installed clock at every call.
class FollowingClock final : public Clock {
 public:
  uint32_t Milliseconds() override { return CurrentClock().Milliseconds(); }
  uint32_t TickCount() override { return CurrentClock().TickCount(); }
  void Sleep(uint32_t ms) override { CurrentClock().Sleep(ms); }
};

}  // namespace

uint32_t SystemClock::Milliseconds() {
  return SteadyMilliseconds();
}

uint32_t SystemClock::TickCount() {
  return SteadyMilliseconds();
}

void SystemClock::Sleep(uint32_t ms) {
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

Clock& CurrentClock() {
  static SystemClock system;
  return g_clock != nullptr ? *g_clock : system;
}

Clock* SetClock(Clock* clock) {
  Clock* const previous = g_clock;
  // Installed, the following clock would only ask itself.
  if (clock != &ProcessClock()) g_clock = clock;
  return previous;
}

Clock& ProcessClock() {
  static FollowingClock following;
  return following;
}

}  // namespace platform
