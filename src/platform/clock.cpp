#include "platform/clock.h"

#include <chrono>
#include <thread>

namespace platform {

namespace {

uint32_t SteadyMilliseconds() {
  const auto since = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<uint32_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

Clock* g_clock = nullptr;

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

void SetClock(Clock* clock) {
  g_clock = clock;
}

}  // namespace platform
