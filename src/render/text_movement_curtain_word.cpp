#include "render/text_movements.h"

namespace render {

// Each word is uncovered from both sides toward the centre. stepA_ grows by
// two columns a step.
uint8_t TextMovements::CurtainWord(LedFrame& frame, std::string_view text) {
  static constexpr WordMovement kMovement{{7, 200, 200}, &TextMovements::CurtainWordStep};
  return PlayWordMovement(frame, text, kMovement);
}

TextMovements::StepEnd TextMovements::CurtainWordStep(LedFrame& frame) {
  RedrawToken(frame, CentredTokenX());
  const int band = Width() - stepA_;
  if (band <= 1) {
    state_ = TextState::kTokenShown;
    return StepEnd::kReturnNow;
  }
  ClearCentredBlock(frame, 0, band);
  stepA_ += 2;
  return StepEnd::kGoOn;
}

}  // namespace render
