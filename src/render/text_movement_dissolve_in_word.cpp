#include "render/text_movements.h"

namespace render {

// Each word condenses out of random dots: every step knocks out fewer of
// its LEDs until it stands whole.
uint8_t TextMovements::DissolveInWord(LedFrame& frame, std::string_view text) {
  static constexpr WordMovement kMovement{{30, 200, 200}, &TextMovements::DissolveInWordStep};
  return PlayWordMovement(frame, text, kMovement);
}

TextMovements::StepEnd TextMovements::DissolveInWordStep(LedFrame& frame) {
  RandomNumbers().Seed(Now());
  RedrawToken(frame, CentredTokenX());
  const int height = Height();
  if (stepA_ >= height) {
    state_ = TextState::kTokenShown;
    return StepEnd::kGoOn;
  }
  for (int pass = 0; pass < 8 * (height - stepA_); ++pass) {
    for (int j = 0; j <= Span(); ++j) {
      const int row = static_cast<int>(RandomNumbers().Next() % static_cast<uint32_t>(height));
      shapes_.SetLed(frame, WrapCoord(window_.xmin + j), WrapCoord(window_.ymin + row), false);
    }
  }
  ++stepA_;
  state_ = TextState::kMoving;
  return StepEnd::kGoOn;
}

}  // namespace render
