#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "content/panel_bands.h"
#include "content/panel_file.h"

namespace editor {

using Translate = std::function<std::string(const std::string& key)>;

// The panel schedule: six bands of the day shared by every panel edited in
// the run (reading a panel file moves them, the hours written into a panel
// come from them), the "Default" box that pins them to the default layout,
// and the copy taken when an entry's window opens, given back on cancel.
class BandLayout {
 public:
  using Widths = std::array<int, content::kBandCount>;

  const content::PanelBands& Bands() const { return bands_; }
  // Panel files are read straight into the bands.
  content::PanelBands& Bands() { return bands_; }
  const Widths& Current() const { return bands_.Widths(); }
  // Units from midnight to limit `limit` (0 is 00:00, 6 is 24:00).
  int LimitUnits(int limit) const;

  int BandMinutes(int slot, bool finish) const { return bands_.BandMinutes(slot, finish); }
  // The night text for the night slot, else BandMinutes as hours.
  std::string SlotText(int slot, bool finish, const Translate& translate) const;
  void SetBandDuration(int slot, int minutes) { bands_.SetBandDuration(slot, minutes); }

  bool DefaultChecked() const { return defaultChecked_; }
  // Checking puts back the default widths; unchecking changes nothing else.
  void SetDefaultChecked(bool checked);

  // The widths when the mouse went down on the bar bound the drag.
  void Press() { atPress_ = bands_.Widths(); }
  // The bar's right edge of band `band` dragged to `width` units. Every band
  // keeps at least 10 units, the total stays 480, the 24:00 end never moves,
  // and with "Default" checked the default layout comes back.
  void DragRightEdge(int band, int width);

  void SaveLayout();
  void RestoreLayout();

 private:
  content::PanelBands bands_;
  bool defaultChecked_ = false;
  Widths atPress_ = content::PanelBands::kDefaultWidths;
  Widths savedWidths_ = content::PanelBands::kDefaultWidths;
  bool savedDefault_ = false;
};

// How the bar paints a band: the edited row's band, a band another row of
// the panel uses, a free band, or the band held down by the mouse.
enum class BandRole { Free, OtherRow, EditedRow, Pressed };
struct BandColour {
  int red, green, blue;
};
BandColour ColourOf(BandRole role);
// The roles of the six bands for the panel's rows while row `editedRow` has
// `editedSlot` (its own slot in `rows` is not looked at).
std::array<BandRole, content::kBandCount> BandRoles(
    const std::vector<content::PanelFileEntry>& rows, size_t editedRow, int editedSlot);

// One showing of the schedule window for one row of a panel: where the row
// goes (a band, the night, or not placed yet), whether the user changed
// anything, and whether the bar and Accept take input.
class SlotPlacement {
 public:
  // A night row opens with the bar off and "Night" checked; any other with
  // the bar on. Accept waits for a change.
  SlotPlacement(BandLayout& layout, int slot);

  int Slot() const { return slot_; }
  bool Changed() const { return changed_; }
  bool AcceptEnabled() const { return acceptEnabled_; }
  bool BarEnabled() const { return !night_; }
  bool NightChecked() const { return night_; }

  // A click on band `band` places the row there.
  void PressBand(int band);
  void DragRightEdge(int band, int width);
  void SetDefaultChecked(bool checked);
  void SetNightChecked(bool checked);
  void Cancel() { changed_ = false; }

 private:
  void ChangeOfPlacedRow();

  BandLayout& layout_;
  int slot_;
  bool night_;
  bool changed_ = false;
  bool acceptEnabled_ = false;
};

}  // namespace editor
