#pragma once

namespace render {

// A local calendar date and wall-clock time, as the text variables show it.
struct LocalDateTime {
  int year = 2000;
  int month = 1;    // 1 = January
  int day = 1;      // 1 ... 31
  int weekday = 6;  // 0 = Sunday
  int hour = 0;     // 0 ... 23
  int minute = 0;
  int second = 0;
};

// Where the time and date variables take "now" from. The machine's local
// time unless a test or tool installed another source.
class TimeOfDay {
 public:
  virtual ~TimeOfDay() = default;
  virtual LocalDateTime Now() const = 0;
};

// The computer's local date and time.
class SystemTimeOfDay final : public TimeOfDay {
 public:
  LocalDateTime Now() const override;
};

// Always the same moment; for tests and reproducible renderings.
class FixedTimeOfDay final : public TimeOfDay {
 public:
  explicit FixedTimeOfDay(const LocalDateTime& moment) : moment_(moment) {}
  LocalDateTime Now() const override { return moment_; }
  void Set(const LocalDateTime& moment) { moment_ = moment; }

 private:
  LocalDateTime moment_;
};

const TimeOfDay& CurrentTimeOfDay();
void SetTimeOfDay(const TimeOfDay* source);  // nullptr restores the local time

// Installs a source for the lifetime of the guard.
class ScopedTimeOfDay {
 public:
  explicit ScopedTimeOfDay(const TimeOfDay& source) { SetTimeOfDay(&source); }
  ~ScopedTimeOfDay() { SetTimeOfDay(nullptr); }
  ScopedTimeOfDay(const ScopedTimeOfDay&) = delete;
  ScopedTimeOfDay& operator=(const ScopedTimeOfDay&) = delete;
};

}  // namespace render
