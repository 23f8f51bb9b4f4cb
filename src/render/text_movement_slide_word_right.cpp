#include "render/text_movements.h"

namespace render {

// Each word enters at the left edge and leaves at the right.
uint8_t TextMovements::SlideWordRight(LedFrame& frame, std::string_view text) {
  static constexpr WordMovement kMovement{{7, 100, 200}, &TextMovements::SlideWordRightStep};
  return PlayWordMovement(frame, text, kMovement);
}

TextMovements::StepEnd TextMovements::SlideWordRightStep(LedFrame& frame) {
  const int width = TokenWidth();
  RedrawToken(frame, window_.xmin - width + stepA_);
  if (stepA_ >= width + Span() + 2) {
    state_ = TextState::kTokenShown;
    return StepEnd::kReturnNow;
  }
  ++stepA_;
  return StepEnd::kGoOn;
}

}  // namespace render
