#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <span>

#include "image/image_entry.h"

namespace cli {

// One entry of a device image's table: the offset of its dialogs, start and
// end (two-digit year, month, day, hour, minute; 255 is open), flags with
// the weekdays (Monday to Sunday) and the night flag they hold, and name.
nlohmann::json ImageEntryJson(const devicelink::ImageEntry& entry);

}  // namespace cli
