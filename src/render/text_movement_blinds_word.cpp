#include "render/text_movements.h"

namespace render {

// Each word is uncovered by opening blinds: slats of cleared rows that get
// one row thinner each step. The ten-row window of model 1 has two slats of
// five rows; the other models four slats of four rows from the bottom.
uint8_t TextMovements::BlindsWord(LedFrame& frame, std::string_view text) {
  static constexpr WordMovement kMovement{{25, 200, 200}, &TextMovements::BlindsWordStep};
  return PlayWordMovement(frame, text, kMovement);
}

TextMovements::StepEnd TextMovements::BlindsWordStep(LedFrame& frame) {
  RedrawToken(frame, CentredTokenX());
  const bool tenRows = Height() == 10;
  const int pitch = tenRows ? 5 : 4;
  const int slats = tenRows ? 2 : 4;
  const int open = tenRows ? 5 : Height() / 4;
  for (int y = window_.ymin; y < window_.ymin + pitch - stepA_; ++y) {
    for (int slat = 0; slat < slats; ++slat) ClearRows(frame, y + slat * pitch, y + slat * pitch);
  }
  if (stepA_ >= open) {
    state_ = TextState::kTokenShown;
    return StepEnd::kReturnNow;
  }
  ++stepA_;
  return StepEnd::kGoOn;
}

}  // namespace render
