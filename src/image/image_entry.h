#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace devicelink {

// One 48-byte entry of the device image's table: where the entry's dialogs
// start, when they play and the name of the sequence (or dialog) they come
// from. Numbers are little-endian; 255 in a date or time byte is an open
// limit.
struct ImageEntry {
  static constexpr size_t kSize = 48;
  static constexpr size_t kNameSize = 32;
  static constexpr uint8_t kOpen = 255;
  static constexpr uint8_t kNightFlag = 0x80;
  static constexpr uint8_t kAllWeekdays = 0x7F;

  uint32_t offset = 0;  // of the first dialog byte, from the start of the image
  // year (two digits), month, day, hour, minute
  std::array<uint8_t, 5> start{};
  std::array<uint8_t, 5> end{kOpen, kOpen, kOpen, kOpen, kOpen};
  uint8_t flags = 0;  // night flag and weekday bits
  std::string name;   // at most kNameSize bytes; written without terminator when full
};

void EncodeImageEntry(const ImageEntry& entry, std::span<uint8_t, ImageEntry::kSize> out);
ImageEntry DecodeImageEntry(std::span<const uint8_t, ImageEntry::kSize> bytes);

// The entries at the start of a device image. The first entry's offset tells
// how long the table is; an image without entries begins with 0x00, 0xFF.
// Returns nothing when the bytes are not a table.
std::vector<ImageEntry> ReadImageTable(std::span<const uint8_t> image);

}  // namespace devicelink
