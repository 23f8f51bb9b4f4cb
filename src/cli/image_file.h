#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "content/text_variables.h"
#include "image/image_reader.h"

namespace cli {

// The bytes of a device image file of at most the sign's data sector;
// throws std::runtime_error (with the size) for a file it cannot take.
std::vector<uint8_t> ReadImageFile(const std::filesystem::path& file);

// Reads the bytes as the sign does (image_reader.h), bounded by the data sector.
devicelink::ImageReading ReadImage(const std::vector<uint8_t>& bytes,
                                   const content::TextVariables& variables);

}  // namespace cli
