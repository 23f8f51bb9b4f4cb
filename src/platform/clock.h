#pragma once

#include <cstdint>

namespace platform {

// Time sources of the process. Milliseconds() is the high-resolution counter
// in milliseconds, TickCount() the plain process tick; both wrap at 2^32, so
// callers take differences in unsigned 32-bit arithmetic.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual uint32_t Milliseconds() = 0;
  virtual uint32_t TickCount() = 0;
  virtual void Sleep(uint32_t ms) = 0;
};

// Monotonic clock of the machine.
class SystemClock final : public Clock {
 public:
  uint32_t Milliseconds() override;
  uint32_t TickCount() override;
  void Sleep(uint32_t ms) override;
};

// Clock that moves only when told to; Sleep advances it, so waits cost no
// real time. Both counters read the same value.
class FakeClock final : public Clock {
 public:
  explicit FakeClock(uint32_t start = 0) : now_(start) {}
  uint32_t Milliseconds() override { return now_; }
  uint32_t TickCount() override { return now_; }
  void Sleep(uint32_t ms) override { now_ += ms; }
  void Advance(uint32_t ms) { now_ += ms; }
  void Set(uint32_t ms) { now_ = ms; }

 private:
  uint32_t now_;
};

// The process-wide clock; the system clock unless a test or tool installed
// another one.
Clock& CurrentClock();
// Installs `clock` (nullptr: the system clock) and answers the clock that was
// installed before (nullptr when it was the system clock).
Clock* SetClock(Clock* clock);

// The clock players take when their owner hands them none: it reads whatever
// clock is installed at the moment of each call, so a player built before a
// test installs its fake clock still follows it.
Clock& ProcessClock();

// Installs a clock for the lifetime of the guard, then puts back the one that
// was installed before, so guards nest.
class ScopedClock {
 public:
  explicit ScopedClock(Clock& clock) : previous_(SetClock(&clock)) {}
  ~ScopedClock() { SetClock(previous_); }
  ScopedClock(const ScopedClock&) = delete;
  ScopedClock& operator=(const ScopedClock&) = delete;

 private:
  Clock* previous_;
};

inline uint32_t NowMs() {
  return CurrentClock().Milliseconds();
}
inline uint32_t TickMs() {
  return CurrentClock().TickCount();
}

}  // namespace platform
