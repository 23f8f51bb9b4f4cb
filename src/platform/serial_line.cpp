#include "platform/serial_line.h"

#include <algorithm>

namespace platform {

namespace {

// Milliseconds left of `limit` counted from `since`; 0 once it has passed.
uint32_t Left(Clock& clock, uint32_t since, uint32_t limit) {
  const uint32_t elapsed = clock.TickCount() - since;
  return elapsed >= limit ? 0 : limit - elapsed;
}

}  // namespace

size_t ReadWithDeadlines(SerialLine& line, Clock& clock, uint8_t* bytes, size_t wanted,
                         const ReadDeadlines& deadlines) {
  const uint32_t start = clock.TickCount();
  uint32_t lastArrival = start;
  size_t got = 0;
  for (;;) {
    const size_t taken = line.ReadAvailable(bytes + got, wanted - got);
    if (taken > 0) lastArrival = clock.TickCount();
    got += taken;
    if (got == wanted) break;
    uint32_t wait = kWaitForever;
    if (deadlines.total != 0) wait = Left(clock, start, deadlines.total);
    if (deadlines.interval != 0 && got > 0) {
      wait = std::min(wait, Left(clock, lastArrival, deadlines.interval));
    }
    // A wait that ran out means a deadline passed, whatever the clock says:
    // a clock that stands still must not keep a read going for ever.
    if (wait == 0 || line.WaitReadable(wait) != LineWait::kReady) break;
  }
  return got;
}

bool WriteWithDeadline(SerialLine& line, Clock& clock, const uint8_t* bytes, size_t count,
                       uint32_t totalMs) {
  const uint32_t start = clock.TickCount();
  size_t written = 0;
  for (;;) {
    written += line.WriteAvailable(bytes + written, count - written);
    if (written == count) return true;
    const uint32_t wait = totalMs == 0 ? kWaitForever : Left(clock, start, totalMs);
    if (wait == 0 || line.WaitWritable(wait) != LineWait::kReady) return false;
  }
}

}  // namespace platform
