#include "render/text_movements.h"

namespace render {

// Each word enters at the right edge and leaves at the left.
uint8_t TextMovements::SlideWordLeft(LedFrame& frame, std::string_view text) {
  static constexpr WordMovement kMovement{{7, 100, 50}, &TextMovements::SlideWordLeftStep};
  return PlayWordMovement(frame, text, kMovement);
}

TextMovements::StepEnd TextMovements::SlideWordLeftStep(LedFrame& frame) {
  const int width = TokenWidth();
  RedrawToken(frame, window_.xmax + Gap() - stepA_);
  if (stepA_ >= width + Span() + 10) {
    state_ = TextState::kTokenShown;
    return StepEnd::kReturnNow;
  }
  ++stepA_;
  return StepEnd::kGoOn;
}

}  // namespace render
