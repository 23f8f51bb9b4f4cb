#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "content/panel_bands.h"

namespace content {

// One entry of a panel file: the sequence's file name, the start and finish
// minutes as the file holds them, and the slot (band 0-5 or kNightSlot).
struct PanelFileEntry {
  std::string name;
  int32_t start = 0;
  int32_t finish = 0;
  int32_t slot = kUnplacedSlot;

  bool operator==(const PanelFileEntry&) const = default;
};

// Reads the entries in file order and, for each band entry, sets its band's
// width in `bands` from the entry's hours. Entries with a slot other than
// 0-5 and 128, or hours outside 0-1440 (finish before start), are left out
// and counted in one message.
std::vector<PanelFileEntry> ParsePanel(std::span<const uint8_t> bytes, PanelBands& bands);
std::vector<PanelFileEntry> LoadPanelFile(const std::filesystem::path& path, PanelBands& bands);

// A band entry's text with its band's hours under `bands`; the night entry
// always as name/0/1440/128/.
std::string PanelRowText(const std::string& name, int slot, const PanelBands& bands);
// Writes the entries (name and slot; hours from `bands`) in order. False,
// writing nothing, when an entry has a name with "/" or a slot other than
// 0-5 and 128, or when the file cannot be written.
bool SavePanelFile(const std::filesystem::path& path, const std::vector<PanelFileEntry>& entries,
                   const PanelBands& bands);

}  // namespace content
