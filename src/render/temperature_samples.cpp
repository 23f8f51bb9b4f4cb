#include "render/temperature_samples.h"

#include <array>

namespace render {

namespace {

struct SampleReading {
  int degrees;
  char unit;
};

// Codes 0x81 ... 0x86 in order: current, highest, lowest in Celsius, then the
// same in Fahrenheit.
constexpr std::array<SampleReading, 6> kSamples = {{
    {23, 'C'},
    {40, 'C'},
    {-5, 'C'},
    {70, 'F'},
    {100, 'F'},
    {23, 'F'},
}};

constexpr char kDegreeSign = '\xBA';

}  // namespace

std::string TemperatureSamples::TemperatureText(uint8_t code) const {
  if (code < 0x81 || code > 0x86) return {};
  const SampleReading& sample = kSamples[code - 0x81];
  return std::to_string(sample.degrees) + kDegreeSign + sample.unit;
}

}  // namespace render
