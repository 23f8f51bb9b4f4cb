#include "render/text_movements.h"

namespace render {

// The letters of each word fly in from the right one after the other until
// each touches the letters already in place. stepA_ is the flying letter's
// distance from its start, stepB_ the number of letters in place.
uint8_t TextMovements::FlyInLetters(LedFrame& frame, std::string_view text) {
  static constexpr WordMovement kMovement{
      {7, 300, 600}, &TextMovements::FlyInLettersStep, nullptr, true};
  return PlayWordMovement(frame, text, kMovement);
}

TextMovements::StepEnd TextMovements::FlyInLettersStep(LedFrame& frame) {
  const size_t placed = static_cast<size_t>(stepB_);
  const std::string_view token = Line();
  if (placed >= token.size()) {
    stepA_ = 0;
    stepB_ = 0;
    HoldToken();
    return StepEnd::kReturnNow;
  }
  const int y = LineTop();
  shapes_.FillWindow(frame, false);
  const int placedEnd = DrawText(frame, CentredTokenX() + 1, y, token.substr(0, placed), false);
  const int flying = window_.xmin + 2 + Span() - stepA_;
  DrawText(frame, flying, y, token.substr(placed, 1), false);
  drewInRun_ = true;
  ++stepA_;
  if (flying <= placedEnd) {
    ++stepB_;
    stepA_ = 0;
  }
  return StepEnd::kGoOn;
}

}  // namespace render
