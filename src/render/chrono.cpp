/*
 * Measures time with the platform tick counter. Restart marks a start, Elapsed takes the unsigned
 * difference, and Wait sleeps in pieces until at least `ms` have passed, returning the actual
 * wait.
 */
#include "render/chrono.h"

#include "platform/clock.h"

namespace render {

void Chrono::Restart() {
  start_ = platform::TickMs();
}

uint32_t Chrono::Elapsed() const {
  return platform::TickMs() - start_;
}

uint32_t Chrono::Wait(uint32_t ms) {
  const uint32_t begin = platform::TickMs();
  uint32_t waited = 0;
  while (waited < ms) {
    platform::CurrentClock().Sleep(ms - waited);
    waited = platform::TickMs() - begin;
  }
  return waited;
}

}  // namespace render
