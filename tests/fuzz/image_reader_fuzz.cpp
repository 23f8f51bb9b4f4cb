// Feeds arbitrary bytes to the device-image reader as an image file.
#include <cstddef>
#include <cstdint>
#include <span>

#include "content/text_variables.h"
#include "image/image_reader.h"

namespace {

// Two names per list: the reader shows variables by name, nothing more.
content::TextVariables Names() {
  content::TemperatureNames temperature;
  content::TimeDateNames timeDate;
  for (size_t i = 0; i < temperature.size(); ++i) temperature[i] = "[T" + std::to_string(i) + "]";
  for (size_t i = 0; i < timeDate.size(); ++i) timeDate[i] = "[D" + std::to_string(i) + "]";
  return content::TextVariables(temperature, timeDate);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const content::TextVariables names = Names();
  constexpr size_t kLimit = 32768;
  const auto reading =
      devicelink::ReadDeviceImage(std::span<const uint8_t>(data, size), names, kLimit);
  // A refused image always says why; a read one never does.
  if (reading.image.has_value() == !reading.error.empty()) __builtin_trap();
  if (!reading.image) return 0;
  // Entries follow one another from the lead on, and the image ends with the
  // last of them, inside the bytes given.
  size_t end = reading.image->entries.size() * 48 + 2;
  for (const auto& entry : reading.image->entries) {
    if (entry.entry.offset != end || entry.end <= end) __builtin_trap();
    end = entry.end;
  }
  if (reading.image->size != end || end > size || size > kLimit) __builtin_trap();
  return 0;
}
