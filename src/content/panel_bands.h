#pragma once

#include <array>
#include <string>

namespace content {

inline constexpr int kNightSlot = 128;
inline constexpr int kUnplacedSlot = 255;
inline constexpr int kBandCount = 6;

// "7:00", "13:30", "24:00": hours without a leading zero, minutes rounded
// down to tens.
std::string FormatHours(int minutes);

// The panel's day in six consecutive bands, held as widths in units of 3
// minutes (1/480 of a day) that always sum to 480, none below 10 units.
class PanelBands {
 public:
  static constexpr int kUnitsPerDay = 480;
  static constexpr int kMinimumWidth = 10;
  static constexpr std::array<int, kBandCount> kDefaultWidths = {140, 40, 90, 70, 70, 70};

  const std::array<int, kBandCount>& Widths() const { return widths_; }
  // False, changing nothing, unless every width is at least 10 and they sum
  // to 480.
  bool SetWidths(const std::array<int, kBandCount>& widths);
  void ResetToDefault() { widths_ = kDefaultWidths; }

  // Start (finish false) or finish of band `slot` in minutes, rounded down
  // to a multiple of 10; 1440 for a slot outside 0-5.
  int BandMinutes(int slot, bool finish) const;
  // The translation of "xxNocturneText" for the night slot, else
  // BandMinutes as hours.
  std::string SlotText(int slot, bool finish) const;
  // Sets band `slot` to `minutes` (in units, rounded down) and gives the
  // difference to the next band, or for band 5 to band 4; neither of the two
  // goes below 10 units. No change for a slot outside 0-5.
  void SetBandDuration(int slot, int minutes);

 private:
  std::array<int, kBandCount> widths_ = kDefaultWidths;
};

}  // namespace content
