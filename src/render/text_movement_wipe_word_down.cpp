#include "render/text_movements.h"

namespace render {

// Each word is uncovered from the top row down, stands whole for two steps,
// and is then wiped away from the bottom row up.
uint8_t TextMovements::WipeWordDown(LedFrame& frame, std::string_view text) {
  static constexpr WordMovement kMovement{{10, 100, 200}, &TextMovements::WipeWordDownStep};
  return PlayWordMovement(frame, text, kMovement);
}

TextMovements::StepEnd TextMovements::WipeWordDownStep(LedFrame& frame) {
  RedrawToken(frame, CentredTokenX());
  const int height = Height();
  if (stepA_ > height) {
    ClearRows(frame, window_.ymin, window_.ymin + stepA_ - height - 1);
  } else {
    ClearRows(frame, window_.ymin, window_.ymax - stepA_ - 1);
  }
  if (stepA_ >= 2 * height) {
    state_ = TextState::kTokenShown;
    StepDue(0);
    return StepEnd::kReturnNow;
  }
  ++stepA_;
  return StepEnd::kGoOn;
}

}  // namespace render
