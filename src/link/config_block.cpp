/*
 * Packs the device's configuration block: a fixed-size array, zeroed first, into which clock
 * fields, a slave flag, a language flag and a model position go as little-endian 16-bit words at
 * fixed offsets. BuildConfigurationBlock casts each field without checking it, so fields outside
 * what IsValidClock accepts go in wrapped or truncated, and DayOfWeekFromMonday needs a real date.
 */
#include "link/config_block.h"

#include <chrono>

namespace devicelink {

namespace {

// Low byte first: the value 0x1409 puts 0x09 at `offset` and 0x14 at `offset + 1`.
void PutWord(std::array<uint8_t, kConfigurationBlockSize>& block, size_t offset, uint16_t value) {
  block[offset] = static_cast<uint8_t>(value & 0xFF);
  block[offset + 1] = static_cast<uint8_t>(value >> 8);
}

std::chrono::year_month_day Date(int year, int month, int day) {
  return std::chrono::year_month_day{std::chrono::year{year},
                                     std::chrono::month{static_cast<unsigned>(month)},
                                     std::chrono::day{static_cast<unsigned>(day)}};
}

}  // namespace

// iso_encoding counts Monday as 1 through Sunday as 7, so subtracting one gives Monday 0 through
// Sunday 6.
int DayOfWeekFromMonday(int year, int month, int day) {
  const std::chrono::weekday weekday{std::chrono::sys_days{Date(year, month, day)}};
  return static_cast<int>(weekday.iso_encoding()) - 1;
}

// The range checks run before Date is built, so it only sees values that fit; ok() then rejects
// days past the month's end, such as 31 April, or 29 February outside a leap year.
bool IsValidClock(const ConfigurationBlockFields& f) {
  const bool time = f.seconds >= 0 && f.seconds <= 59 && f.minutes >= 0 && f.minutes <= 59 &&
                    f.hours >= 0 && f.hours <= 23;
  const bool ranges = f.year >= 1000 && f.year <= 9999 && f.month >= 1 && f.month <= 12 &&
                      f.day >= 1 && f.day <= 31;
  return time && ranges && Date(f.year, f.month, f.day).ok();
}

std::array<uint8_t, kConfigurationBlockSize> BuildConfigurationBlock(
    const ConfigurationBlockFields& f) {
  // Value-initialised, so every byte that no write below touches stays zero.
  std::array<uint8_t, kConfigurationBlockSize> block{};
  PutWord(block, 0, 1);
  PutWord(block, 2, static_cast<uint16_t>(f.seconds));
  PutWord(block, 4, static_cast<uint16_t>(f.minutes));
  PutWord(block, 6, static_cast<uint16_t>(f.hours));
  // Day and month are stored counting from zero: day 1 is written as 0, and month 12 as 11.
  PutWord(block, 8, static_cast<uint16_t>(f.day - 1));
  PutWord(block, 10, static_cast<uint16_t>(f.month - 1));
  PutWord(block, 12, static_cast<uint16_t>(f.year));
  PutWord(block, 14, static_cast<uint16_t>(DayOfWeekFromMonday(f.year, f.month, f.day)));
  PutWord(block, 514, f.slave ? 0x0100 : 0);
  PutWord(block, 518, f.languagePosition == 0 ? 1 : 0);
  PutWord(block, 520, 0x1409);
  PutWord(block, 522, 0x0901);
  block[524] = 0x0E;
  // A negative position writes 0xFF; a position above 255 keeps only its low byte.
  block[525] = f.modelPosition < 0 ? 0xFF : static_cast<uint8_t>(f.modelPosition);
  return block;
}

}  // namespace devicelink
