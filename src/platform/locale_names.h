#pragma once

#include <string>

namespace platform {

// Month and weekday names and the date and time separators of the machine's
// regional settings, in Windows-1252.
class LocaleNames {
 public:
  virtual ~LocaleNames() = default;
  virtual std::string MonthName(int month) const = 0;      // 1 = January
  virtual std::string WeekdayName(int weekday) const = 0;  // 0 = Sunday
  virtual char DateSeparator() const = 0;
  virtual char TimeSeparator() const = 0;
};

// English names, "/" and ":".
class EnglishLocaleNames final : public LocaleNames {
 public:
  std::string MonthName(int month) const override;
  std::string WeekdayName(int weekday) const override;
  char DateSeparator() const override { return '/'; }
  char TimeSeparator() const override { return ':'; }
};

// Names from the C library's LC_TIME locale of the environment; English when
// the environment names none (the "C" or "POSIX" locale).
class SystemLocaleNames final : public LocaleNames {
 public:
  SystemLocaleNames();
  std::string MonthName(int month) const override;
  std::string WeekdayName(int weekday) const override;
  char DateSeparator() const override { return date_separator_; }
  char TimeSeparator() const override { return time_separator_; }

 private:
  std::string months_[12];
  std::string weekdays_[7];
  char date_separator_ = '/';
  char time_separator_ = ':';
};

// The process-wide names: English until another source is installed.
const LocaleNames& CurrentLocaleNames();
void SetLocaleNames(const LocaleNames* names);  // nullptr restores English

}  // namespace platform
