/*
 * Edits the six band widths of a panel and places one panel row either in a band or at night.
 * BandLayout wraps a PanelBands and keeps the Default check along with a saved copy of the layout
 * for RestoreLayout. A drag resizes two neighbouring bands together so that their sum stays as it
 * was when pressed. SlotPlacement works on one BandLayout for the row being edited, tracking the
 * row's slot and when Accept becomes enabled. BandRoles and ColourOf colour the bands.
 */
#include "editor/band_layout.h"

#include <algorithm>
#include <numeric>

namespace editor {

namespace {

constexpr int kLastBand = content::kBandCount - 1;

bool IsBand(int band) {
  return band >= 0 && band < content::kBandCount;
}

}  // namespace

int BandLayout::LimitUnits(int limit) const {
  const Widths& widths = Current();
  const int bands = std::clamp(limit, 0, content::kBandCount);
  // Sums the widths of the bands before the limit; for example, a limit of 2 gives widths[0] +
  // widths[1], and the clamp keeps the count within 0..kBandCount.
  return std::accumulate(widths.begin(), widths.begin() + bands, 0);
}

std::string BandLayout::SlotText(int slot, bool finish, const Translate& translate) const {
  if (slot == content::kNightSlot) return translate("xxNocturneText");
  return content::FormatHours(BandMinutes(slot, finish));
}

void BandLayout::SetDefaultChecked(bool checked) {
  defaultChecked_ = checked;
  // Unchecking leaves the widths as they are.
  if (checked) bands_.ResetToDefault();
}

void BandLayout::DragRightEdge(int band, int width) {
  if (!IsBand(band)) return;
  // While Default is checked, a drag snaps back to the default widths instead of resizing
  // anything.
  if (defaultChecked_) {
    bands_.ResetToDefault();
    return;
  }
  // The limit at 24:00 is the end of the day, not a limit between bands.
  if (band == kLastBand) return;
  constexpr int kMinimum = content::PanelBands::kMinimumWidth;
  // atPress_ holds the widths at the press, so the pair's sum stays fixed across a drag. For
  // example, widths of 120 and 120 give a pair of 240, and dragging the first to 200 leaves 40 for
  // the next band, unless either would fall below kMinimum.
  const int pair = atPress_[band] + atPress_[band + 1];
  Widths widths = Current();
  widths[band] = std::clamp(width, kMinimum, pair - kMinimum);
  widths[band + 1] = pair - widths[band];
  bands_.SetWidths(widths);
}

void BandLayout::SaveLayout() {
  savedWidths_ = Current();
  savedDefault_ = defaultChecked_;
}

void BandLayout::RestoreLayout() {
  bands_.SetWidths(savedWidths_);
  defaultChecked_ = savedDefault_;
}

BandColour ColourOf(BandRole role) {
  switch (role) {
    case BandRole::Free:
      return {196, 196, 196};
    case BandRole::OtherRow:
      return {184, 132, 102};
    case BandRole::EditedRow:
      return {149, 188, 178};
    case BandRole::Pressed:
      return {78, 123, 112};
  }
  // Reached only for a value outside the listed roles.
  return {196, 196, 196};
}

std::array<BandRole, content::kBandCount> BandRoles(
    const std::vector<content::PanelFileEntry>& rows, size_t editedRow, int editedSlot) {
  std::array<BandRole, content::kBandCount> roles;
  roles.fill(BandRole::Free);
  for (size_t row = 0; row < rows.size(); ++row) {
    const int slot = rows[row].slot;
    // Rows with an empty name do not mark their band.
    if (row != editedRow && !rows[row].name.empty() && IsBand(slot)) {
      roles[slot] = BandRole::OtherRow;
    }
  }
  // The edited row's band is set last, so it takes precedence over another row placed in the same
  // band.
  if (IsBand(editedSlot)) roles[editedSlot] = BandRole::EditedRow;
  return roles;
}

SlotPlacement::SlotPlacement(BandLayout& layout, int slot)
    : layout_(layout), slot_(slot), night_(slot == content::kNightSlot) {}

void SlotPlacement::PressBand(int band) {
  // Band presses are ignored while night is checked.
  if (night_ || !IsBand(band)) return;
  slot_ = band;
  changed_ = true;
  acceptEnabled_ = true;
}

void SlotPlacement::ChangeOfPlacedRow() {
  // Width and Default changes enable Accept only once the row holds a slot.
  if (slot_ == content::kUnplacedSlot) return;
  changed_ = true;
  acceptEnabled_ = true;
}

void SlotPlacement::DragRightEdge(int band, int width) {
  if (night_) return;
  // With Default checked a drag changes no width, so it does not count as a change.
  if (!layout_.DefaultChecked()) ChangeOfPlacedRow();
  layout_.DragRightEdge(band, width);
}

void SlotPlacement::SetDefaultChecked(bool checked) {
  ChangeOfPlacedRow();
  layout_.SetDefaultChecked(checked);
}

void SlotPlacement::SetNightChecked(bool checked) {
  night_ = checked;
  if (checked) {
    slot_ = content::kNightSlot;
    changed_ = true;
    acceptEnabled_ = true;
  } else {
    // Unchecking night leaves the row unplaced with Accept disabled until a band is pressed;
    // changed_ keeps its earlier value.
    slot_ = content::kUnplacedSlot;
    acceptEnabled_ = false;
  }
}

}  // namespace editor
