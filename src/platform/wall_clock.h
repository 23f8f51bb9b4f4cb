#pragma once

#include <ctime>

namespace platform {

// A local calendar date and wall-clock time.
struct LocalDateTime {
  int year = 2000;
  int month = 1;    // 1 = January
  int day = 1;      // 1 ... 31
  int weekday = 6;  // 0 = Sunday
  int hour = 0;     // 0 ... 23
  int minute = 0;
  int second = 0;
};

// Where "now" on the calendar comes from. Unlike Clock, which only measures
// spans, this is the date and time of day the user sees.
class WallClock {
 public:
  virtual ~WallClock() = default;
  virtual LocalDateTime Now() const = 0;
};

// The computer's local date and time (the default moment when the system
// cannot give one).
class SystemWallClock final : public WallClock {
 public:
  LocalDateTime Now() const override;
};

// The machine's local date and time at `seconds` since 1970 (the default
// moment when the system cannot tell).
LocalDateTime LocalTimeOf(std::time_t seconds);

// Always the same moment; for tests and reproducible output.
class FixedWallClock final : public WallClock {
 public:
  explicit FixedWallClock(const LocalDateTime& moment) : moment_(moment) {}
  LocalDateTime Now() const override { return moment_; }
  void Set(const LocalDateTime& moment) { moment_ = moment; }

 private:
  LocalDateTime moment_;
};

}  // namespace platform
