#pragma once

#include <cstdint>
#include <string>

namespace render {

// Temperature source of the on-screen sign. The computer has no thermometer,
// so it answers the fixed sample readings that stand for the sign's own
// sensor: current, highest and lowest of the day, in Celsius or Fahrenheit.
class TemperatureSamples {
 public:
  // Text of the temperature variable `code` (0x81 ... 0x86), for example
  // "23\xBA" "C" with 0xBA as the degree sign; empty for 0x87, 0x88 and every
  // code that names no temperature.
  std::string TemperatureText(uint8_t code) const;

  static bool IsTemperatureCode(uint8_t code) { return code >= 0x81 && code <= 0x88; }
};

}  // namespace render
