/*
 * Fills the configuration block fields from the local clock and the settings, lets the connection
 * window replace the date and time from typed text, and encodes the fields into a fixed-size
 * little-endian block. The text setters work on a copy and commit it only after IsValidClock
 * passes, so the caller's fields stay unchanged on bad input. BuildConfigurationBlock expects
 * fields that IsValidClock accepts, because it feeds them to the weekday calculation.
 */
#include "image/config_block.h"

#include <algorithm>
#include <chrono>

#include "platform/wall_clock.h"
#include "settings/settings.h"

namespace devicelink {

namespace {

void PutWord(std::array<uint8_t, kConfigurationBlockSize>& block, size_t offset, uint16_t value) {
  // Low byte first: 2024 (0x07E8) is written as 0xE8, then 0x07.
  block[offset] = static_cast<uint8_t>(value & 0xFF);
  block[offset + 1] = static_cast<uint8_t>(value >> 8);
}

std::chrono::year_month_day Date(int year, int month, int day) {
  return std::chrono::year_month_day{std::chrono::year{year},
                                     std::chrono::month{static_cast<unsigned>(month)},
                                     std::chrono::day{static_cast<unsigned>(day)}};
}

// Three numbers separated by `separator`, each of the given digit count.
bool ParseTriple(const std::string& text, char separator, const int (&digits)[3], int (&out)[3]) {
  size_t at = 0;
  for (int part = 0; part < 3; ++part) {
    int value = 0;
    for (int d = 0; d < digits[part]; ++d, ++at) {
      // Each part needs exactly its digit count, so "2024-3-05" fails at the month; no sign or
      // space is allowed.
      if (at >= text.size() || text[at] < '0' || text[at] > '9') return false;
      value = value * 10 + (text[at] - '0');
    }
    out[part] = value;
    if (part < 2 && (at >= text.size() || text[at++] != separator)) return false;
  }
  // Any text left after the third number also fails.
  return at == text.size();
}

}  // namespace

ConfigurationBlockFields FieldsFromSettings(const settings::Settings& configuration,
                                            std::time_t now) {
  const platform::LocalDateTime local = platform::LocalTimeOf(now);
  ConfigurationBlockFields fields;
  // A leap second reported as 60 is clamped, because the block only takes 0-59.
  fields.seconds = std::min(local.second, 59);
  fields.minutes = local.minute;
  fields.hours = local.hour;
  fields.day = local.day;
  fields.month = local.month;
  fields.year = local.year;
  const int model = configuration.GetInt("ModelForDisplaySelected");
  const int language = configuration.GetInt("IdiomForDisplaySelected");
  // The settings count positions from 1; any value below 1 becomes -1, no selection.
  fields.modelPosition = model >= 1 ? model - 1 : -1;
  fields.languagePosition = language >= 1 ? language - 1 : -1;
  return fields;
}

bool SetDateFromText(ConfigurationBlockFields& fields, const std::string& text) {
  int parts[3];
  ConfigurationBlockFields changed = fields;
  // The year-first form is tried first, then the day-first form, so "05/03/2024" is 5 March.
  if (ParseTriple(text, '-', {4, 2, 2}, parts)) {
    changed.year = parts[0];
    changed.month = parts[1];
    changed.day = parts[2];
  } else if (ParseTriple(text, '/', {2, 2, 4}, parts)) {
    changed.day = parts[0];
    changed.month = parts[1];
    changed.year = parts[2];
  } else {
    return false;
  }
  if (!IsValidClock(changed)) return false;
  fields = changed;
  return true;
}

bool SetTimeFromText(ConfigurationBlockFields& fields, const std::string& text) {
  int parts[3];
  if (!ParseTriple(text, ':', {2, 2, 2}, parts)) return false;
  ConfigurationBlockFields changed = fields;
  changed.hours = parts[0];
  changed.minutes = parts[1];
  changed.seconds = parts[2];
  if (!IsValidClock(changed)) return false;
  fields = changed;
  return true;
}

int DayOfWeekFromMonday(int year, int month, int day) {
  const std::chrono::weekday weekday{std::chrono::sys_days{Date(year, month, day)}};
  // The ISO encoding runs from 1 for Monday to 7 for Sunday, so subtracting 1 gives 0-6.
  return static_cast<int>(weekday.iso_encoding()) - 1;
}

bool IsValidClock(const ConfigurationBlockFields& f) {
  const bool time = f.seconds >= 0 && f.seconds <= 59 && f.minutes >= 0 && f.minutes <= 59 &&
                    f.hours >= 0 && f.hours <= 23;
  const bool ranges = f.year >= 1000 && f.year <= 9999 && f.month >= 1 && f.month <= 12 &&
                      f.day >= 1 && f.day <= 31;
  // The range checks come first, so only in-range values reach the unsigned casts in Date; ok()
  // then rejects days past the month's end, such as 31 April or 29 February 2023.
  return time && ranges && Date(f.year, f.month, f.day).ok();
}

std::array<uint8_t, kConfigurationBlockSize> BuildConfigurationBlock(
    const ConfigurationBlockFields& f) {
  std::array<uint8_t, kConfigurationBlockSize> block{};
  PutWord(block, 0, 1);
  PutWord(block, 2, static_cast<uint16_t>(f.seconds));
  PutWord(block, 4, static_cast<uint16_t>(f.minutes));
  PutWord(block, 6, static_cast<uint16_t>(f.hours));
  // Day and month are stored counting from 0, so 31 December becomes 30 and 11.
  PutWord(block, 8, static_cast<uint16_t>(f.day - 1));
  PutWord(block, 10, static_cast<uint16_t>(f.month - 1));
  PutWord(block, 12, static_cast<uint16_t>(f.year));
  PutWord(block, 14, static_cast<uint16_t>(DayOfWeekFromMonday(f.year, f.month, f.day)));
  PutWord(block, 514, f.slave ? 0x0100 : 0);
  // Only the first language in the list sets this flag; any other position, and no selection,
  // leave 0.
  PutWord(block, 518, f.languagePosition == 0 ? 1 : 0);
  PutWord(block, 520, 0x1409);
  PutWord(block, 522, 0x0901);
  block[524] = 0x0E;
  block[525] = f.modelPosition < 0 ? 0xFF : static_cast<uint8_t>(f.modelPosition);
  return block;
}

}  // namespace devicelink
