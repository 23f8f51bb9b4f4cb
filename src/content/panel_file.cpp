/*
 * Reads and writes panel files, each entry being a name, a start, a finish and a slot. Reading
 * takes four fields per entry. A missing field or a non-number ends reading. Entries with a bad
 * slot or bad hours are skipped and counted. Each kept entry resizes its band, so the bands follow
 * the file. Writing first refuses, without writing anything, any entry with an unstorable name or
 * slot. It then writes each row with hours taken from the bands.
 */
#include "content/panel_file.h"

#include <algorithm>
#include <optional>

#include "content/content_files.h"
#include "content/upper_level_file.h"
#include "platform/messages.h"

namespace content {

namespace {

constexpr int kMinutesPerDay = 1440;

bool IsStorableSlot(int slot) {
  // Bands 0-5 and the night slot can be stored, but kUnplacedSlot (255) cannot.
  return (slot >= 0 && slot < kBandCount) || slot == kNightSlot;
}

bool HasValidHours(const PanelFileEntry& entry) {
  // Both times must be within the day and in order. A start of 1500, or a start of 600 with a
  // finish of 500, is skipped.
  return entry.start <= kMinutesPerDay && entry.finish <= kMinutesPerDay &&
         entry.start <= entry.finish;
}

void ShowFileError(const std::string& text) {
  platform::CurrentMessages().ShowFileError(text);
}

}  // namespace

std::vector<PanelFileEntry> ParsePanel(std::span<const uint8_t> bytes, PanelBands& bands) {
  std::vector<PanelFileEntry> entries;
  size_t skipped = 0;
  FieldReader reader(bytes);
  while (!reader.AtEnd()) {
    const auto fields = reader.NextFields<4>();
    if (!fields) {
      ShowFileError(kEndsInsideEntry);
      break;
    }
    const auto& [name, start, finish, slot] = *fields;
    const auto startValue = ParseDecimal(start);
    const auto finishValue = ParseDecimal(finish);
    const auto slotValue = ParseDecimal(slot);
    if (!startValue || !finishValue || !slotValue) {
      ShowFileError(kNotANumber);
      break;
    }
    const PanelFileEntry entry{name, *startValue, *finishValue, *slotValue};
    if (!IsStorableSlot(entry.slot) || !HasValidHours(entry)) {
      ++skipped;
      continue;
    }
    entries.push_back(entry);
    // Entries are applied in file order, so a later entry for the same slot overrides an earlier
    // one and also shifts the neighbouring band. Night entries change nothing here.
    bands.SetBandDuration(entry.slot, entry.finish - entry.start);
  }
  // One message gives the total skipped, even when reading stopped early.
  if (skipped > 0) ShowFileError(SkippedEntriesMessage(skipped));
  return entries;
}

std::vector<PanelFileEntry> LoadPanelFile(const std::filesystem::path& path, PanelBands& bands) {
  return ParsePanel(ReadContentFile(path), bands);
}

std::string PanelRowText(const std::string& name, int slot, const PanelBands& bands) {
  // Night rows always hold the whole day and slot 128.
  if (slot == kNightSlot) return name + "/0/1440/128/";
  // With the default widths, slot 1 gives "name/420/540/1/".
  return name + "/" + std::to_string(bands.BandMinutes(slot, false)) + "/" +
         std::to_string(bands.BandMinutes(slot, true)) + "/" + std::to_string(slot) + "/";
}

bool SavePanelFile(const std::filesystem::path& path, const std::vector<PanelFileEntry>& entries,
                   const PanelBands& bands) {
  const bool storable = std::all_of(entries.begin(), entries.end(), [](const auto& entry) {
    return IsStorableName(entry.name) && IsStorableSlot(entry.slot);
  });
  if (!storable) {
    ShowFileError(kCannotStoreEntry);
    return false;
  }
  std::vector<std::string> rows;
  for (const auto& entry : entries) rows.push_back(PanelRowText(entry.name, entry.slot, bands));
  return WriteRowFile(path, rows);
}

}  // namespace content
