#include "render/text_movements.h"

namespace render {

// Each word lies under lit bars two rows high that retract to the right,
// first the bars on rows 0-1, 4-5, ... of the window, then those on rows
// 2-3, 6-7, ....
uint8_t TextMovements::StripesWord(LedFrame& frame, std::string_view text) {
  static constexpr WordMovement kMovement{{7, 200, 200}, &TextMovements::StripesWordStep};
  return PlayWordMovement(frame, text, kMovement);
}

void TextMovements::LightBar(LedFrame& frame, int y, int fromX) const {
  for (int row = y; row <= y + 1; ++row) {
    shapes_.DrawLine(frame, Point(fromX, row), Point(window_.xmax, row), true);
  }
}

TextMovements::StepEnd TextMovements::StripesWordStep(LedFrame& frame) {
  RedrawToken(frame, CentredTokenX());
  const int width = Width();
  const int p = stepA_;
  if (p < width) {
    for (int d = 0; d < Height(); d += 4)
      LightBar(frame, window_.ymin + d, window_.xmin + p % width);
  }
  if (p < 2 * width) {
    const int fromX = p <= width ? window_.xmin : window_.xmin + p % width;
    for (int d = 2; d < Height(); d += 4) LightBar(frame, window_.ymin + d, fromX);
  }
  state_ = p < 2 * width ? TextState::kMoving : TextState::kTokenShown;
  ++stepA_;
  return StepEnd::kGoOn;
}

}  // namespace render
