// Reads arbitrary bytes as the dates and times the command line takes: a
// date taken is a real one and is written back as the same text, a time
// taken is a time of day, and the configuration block built from them
// holds them; what is refused changes nothing.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

#include "image/config_block.h"

// quorel-cli is a program, not a library: its parsers are compiled in here.
#include "../../src/cli/arguments.cpp"

namespace {

bool RealDate(int year, int month, int day) {
  const std::chrono::year_month_day date{std::chrono::year{year},
                                         std::chrono::month{static_cast<unsigned>(month)},
                                         std::chrono::day{static_cast<unsigned>(day)}};
  return year >= 1 && date.ok();
}

uint16_t Word(const std::array<uint8_t, devicelink::kConfigurationBlockSize>& block, size_t n) {
  return static_cast<uint16_t>(block[2 * n] | block[2 * n + 1] << 8);
}

void CheckIsoDate(const std::string& text) {
  const auto date = cli::ParseIsoDate(text);
  if (!date) {
    try {
      cli::IsoDateOption(text, "--date");
    } catch (const cli::UsageError&) {
      return;
    }
    __builtin_trap();
  }
  if (!RealDate(date->year, static_cast<int>(date->month), static_cast<int>(date->day))) {
    __builtin_trap();
  }
  if (cli::FormatIsoDate(*date) != text) __builtin_trap();
}

void CheckClockTexts(const std::string& text) {
  const devicelink::ConfigurationBlockFields before;
  devicelink::ConfigurationBlockFields fields = before;
  if (devicelink::SetDateFromText(fields, text)) {
    if (!RealDate(fields.year, fields.month, fields.day)) __builtin_trap();
  } else if (fields.day != before.day || fields.month != before.month ||
             fields.year != before.year) {
    __builtin_trap();
  }
  if (devicelink::SetTimeFromText(fields, text)) {
    if (fields.hours < 0 || fields.hours > 23 || fields.minutes < 0 || fields.minutes > 59 ||
        fields.seconds < 0 || fields.seconds > 59) {
      __builtin_trap();
    }
  } else if (fields.hours != before.hours || fields.minutes != before.minutes ||
             fields.seconds != before.seconds) {
    __builtin_trap();
  }
  if (!devicelink::IsValidClock(fields)) __builtin_trap();
  const auto block = devicelink::BuildConfigurationBlock(fields);
  const int words[] = {fields.seconds, fields.minutes,   fields.hours,
                       fields.day - 1, fields.month - 1, fields.year};
  for (size_t n = 0; n < 6; ++n) {
    if (Word(block, n + 1) != words[n]) __builtin_trap();
  }
  if (Word(block, 7) > 6) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  CheckIsoDate(text);
  CheckClockTexts(text);
  try {
    const long value = cli::ParseInteger(text, -5, 1000, "N");
    if (value < -5 || value > 1000) __builtin_trap();
  } catch (const cli::UsageError&) {
  }
  if (const auto hex = cli::ParseHexadecimal(text, 4); hex && *hex > 0xFFFF) __builtin_trap();
  return 0;
}
