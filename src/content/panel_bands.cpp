/*
 * Converts the six band widths into clock minutes and text, and keeps the widths summing to 480
 * when one band is resized.
 */
#include "content/panel_bands.h"

#include <algorithm>
#include <numeric>

#include "settings/language_tables.h"

namespace content {

namespace {

constexpr int kMinutesPerDay = 1440;

bool IsBand(int slot) {
  return slot >= 0 && slot < kBandCount;
}

}  // namespace

std::string FormatHours(int minutes) {
  // Minutes are rounded down to tens: 810 gives "13:30" and 425 gives "7:00".
  const int tens = minutes % 60 / 10;
  return std::to_string(minutes / 60) + ":" + std::to_string(tens) + "0";
}

bool PanelBands::SetWidths(const std::array<int, kBandCount>& widths) {
  const bool wideEnough =
      std::all_of(widths.begin(), widths.end(), [](int w) { return w >= kMinimumWidth; });
  if (!wideEnough || std::accumulate(widths.begin(), widths.end(), 0) != kUnitsPerDay) {
    return false;
  }
  widths_ = widths;
  return true;
}

int PanelBands::BandMinutes(int slot, bool finish) const {
  // The start of a band sums the widths before it, and the finish includes the band itself. A slot
  // outside 0-5 sums all six widths.
  const int bands = IsBand(slot) ? slot + (finish ? 1 : 0) : kBandCount;
  const int units = std::accumulate(widths_.begin(), widths_.begin() + bands, 0);
  // One unit is 3 minutes, cut down to tens. With the default widths, band 1 starts at 140 units,
  // which is 420 minutes ("7:00"). A width sum of 141 units gives 423, which becomes 420.
  return units * kMinutesPerDay / kUnitsPerDay / 10 * 10;
}

std::string PanelBands::SlotText(int slot, bool finish) const {
  if (slot == kNightSlot) return settings::TheLanguage().Translate("xxNocturneText");
  return FormatHours(BandMinutes(slot, finish));
}

void PanelBands::SetBandDuration(int slot, int minutes) {
  if (!IsBand(slot)) return;
  const int neighbour = slot == kBandCount - 1 ? slot - 1 : slot + 1;
  const int shared = widths_[slot] + widths_[neighbour];
  // For example, setting band 0 to 300 minutes asks for 100 units. Band 0 and band 1 share 180
  // units, so band 0 is clamped into 10-170 and becomes 100, and band 1 gets 80. The total never
  // changes.
  const int wanted = std::clamp(minutes, 0, kMinutesPerDay) * kUnitsPerDay / kMinutesPerDay;
  widths_[slot] = std::clamp(wanted, kMinimumWidth, shared - kMinimumWidth);
  widths_[neighbour] = shared - widths_[slot];
}

}  // namespace content
