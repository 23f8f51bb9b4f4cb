/*
 * Reads a device image file into memory, refusing files larger than the device's data area.
 * ReadImage then hands the bytes to the device-image reader with that same limit.
 */
#include "cli/image_file.h"

#include <stdexcept>
#include <string>
#include <system_error>

#include "image/image_linker.h"
#include "settings/text_file.h"

namespace cli {

namespace {

constexpr size_t kLimit = devicelink::ImageLinker::kDataAreaSize;

}  // namespace

std::vector<uint8_t> ReadImageFile(const std::filesystem::path& file) {
  // When ReadWholeFile gives nothing, the file size decides the message. A file larger than kLimit
  // gets a size error; anything else, including a size that cannot be read, gets a plain read
  // error.
  if (const auto bytes = settings::ReadWholeFile(file, kLimit)) {
    return std::vector<uint8_t>(bytes->begin(), bytes->end());
  }
  std::error_code error;
  const auto size = std::filesystem::file_size(file, error);
  if (error || size <= kLimit) throw std::runtime_error("cannot read " + file.string());
  throw std::runtime_error(file.string() + " is " + std::to_string(size) +
                           " bytes; a device image holds " + std::to_string(kLimit) + " at most");
}

devicelink::ImageReading ReadImage(const std::vector<uint8_t>& bytes,
                                   const content::TextVariables& variables) {
  return devicelink::ReadDeviceImage(bytes, variables, kLimit);
}

}  // namespace cli
