/*
 * Times intervals from a start mark on the process tick.
 */
#include "render/stopwatch.h"

#include "platform/clock.h"

namespace render {

void Stopwatch::Restart() {
  start_ = platform::TickMs();
}

uint32_t Stopwatch::Elapsed() const {
  return platform::TickMs() - start_;
}

uint32_t Stopwatch::Wait(uint32_t ms) {
  const uint32_t begin = platform::TickMs();
  uint32_t waited = 0;
  while (waited < ms) {
    // A sleep may end early, so only the remainder is slept again.
    platform::CurrentClock().Sleep(ms - waited);
    waited = platform::TickMs() - begin;
  }
  return waited;
}

}  // namespace render
