/*
 * Converts image table entries to and from their fixed kSize-byte form and reads the table back
 * from the start of an image. The table's length comes from the first entry's offset, which, as
 * the builder writes it, points just past the table and the two lead bytes.
 */
#include "image/image_entry.h"

#include <algorithm>

namespace devicelink {

namespace {

constexpr size_t kStartField = 4;
constexpr size_t kEndField = 9;
constexpr size_t kFlagsField = 14;
constexpr size_t kNameField = 15;
// Two bytes, 0x00 and 0xFF, stand between the table and the dialogs.
constexpr size_t kLeadSize = 2;

}  // namespace

void EncodeImageEntry(const ImageEntry& entry, std::span<uint8_t, ImageEntry::kSize> out) {
  std::fill(out.begin(), out.end(), uint8_t{0});
  // The body offset is written low byte first, in bytes 0-3.
  for (size_t i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(entry.offset >> (8 * i));
  std::copy(entry.start.begin(), entry.start.end(), out.begin() + kStartField);
  std::copy(entry.end.begin(), entry.end.end(), out.begin() + kEndField);
  out[kFlagsField] = entry.flags;
  // Longer names are cut to kNameSize; shorter ones are followed by zeros from the fill, and the
  // decoder stops at the first zero.
  const size_t nameLength = std::min(entry.name.size(), ImageEntry::kNameSize);
  std::copy_n(entry.name.begin(), nameLength, out.begin() + kNameField);
}

ImageEntry DecodeImageEntry(std::span<const uint8_t, ImageEntry::kSize> bytes) {
  ImageEntry entry;
  for (size_t i = 0; i < 4; ++i) entry.offset |= uint32_t{bytes[i]} << (8 * i);
  std::copy_n(bytes.begin() + kStartField, entry.start.size(), entry.start.begin());
  std::copy_n(bytes.begin() + kEndField, entry.end.size(), entry.end.begin());
  entry.flags = bytes[kFlagsField];
  const auto name = bytes.subspan(kNameField, ImageEntry::kNameSize);
  entry.name.assign(name.begin(), std::find(name.begin(), name.end(), uint8_t{0}));
  return entry;
}

std::vector<ImageEntry> ReadImageTable(std::span<const uint8_t> image) {
  // An offset is 48 n + 2, so its low byte is never 0: no entry begins so.
  if (image.size() < ImageEntry::kSize || image[0] == 0x00) return {};
  const ImageEntry first = DecodeImageEntry(image.first<ImageEntry::kSize>());
  // An offset below one entry plus the lead leaves no room for a table.
  if (first.offset < ImageEntry::kSize + kLeadSize) return {};
  const size_t tableSize = first.offset - kLeadSize;
  // A table length that is not a whole number of entries, or an offset past the image's end,
  // rejects the image.
  if (tableSize % ImageEntry::kSize != 0 || first.offset > image.size()) return {};
  std::vector<ImageEntry> entries;
  for (size_t at = 0; at < tableSize; at += ImageEntry::kSize) {
    entries.push_back(DecodeImageEntry(image.subspan(at).first<ImageEntry::kSize>()));
  }
  return entries;
}

}  // namespace devicelink
