#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "content/dialog_item.h"
#include "content/text_variables.h"
#include "image/image_entry.h"

namespace devicelink {

// One entry of a device image with the dialog items of its body.
struct ImageEntryContent {
  ImageEntry entry;
  size_t end = 0;  // offset just past the 0xFF that closes the entry's dialogs
  std::vector<content::DialogItem> items;
};

// A device image as the sign's program walks it: the entry table, the 0x00
// 0xFF lead, and per entry its dialogs followed by one 0xFF, each body
// starting where the one before ended.
struct DeviceImageContent {
  size_t size = 0;  // bytes of the image without the data area's zero fill
  std::vector<ImageEntryContent> entries;
};

struct ImageReading {
  std::optional<DeviceImageContent> image;
  std::string error;  // why the bytes are no device image, naming the byte
};

// Reads the bytes of a device image (at most `limit` bytes; zero bytes after
// the last entry are the fill of the data area). Dialog texts show their
// variables by the names in `variables`. Nothing is shown: a fault is the
// reading's error.
ImageReading ReadDeviceImage(std::span<const uint8_t> bytes,
                             const content::TextVariables& variables, size_t limit);

}  // namespace devicelink
