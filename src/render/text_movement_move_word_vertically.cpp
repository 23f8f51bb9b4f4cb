#include "render/text_movements.h"

namespace render {

// Each word rises (or falls) through the window from one edge to the other.
// The font height is taken when the item starts and kept for all its words.
uint8_t TextMovements::MoveWordVertically(LedFrame& frame, std::string_view text,
                                          VerticalDirection direction) {
  static constexpr WordMovement kMovement{{7, 100, 200},
                                          &TextMovements::MoveWordVerticallyStep,
                                          &TextMovements::ResetVerticalStep,
                                          true};
  direction_ = direction;
  return PlayWordMovement(frame, text, kMovement);
}

void TextMovements::ResetVerticalStep(bool starting) {
  verticalStep_ = 0;
  if (starting) verticalFontHeight_ = FontHeight();
}

TextMovements::StepEnd TextMovements::MoveWordVerticallyStep(LedFrame& frame) {
  const int height = verticalFontHeight_;
  const int top = direction_ == VerticalDirection::kUp
                      ? window_.ymin - height + VerticalOffset() + verticalStep_
                      : window_.ymax + height + VerticalOffset() - verticalStep_;
  shapes_.FillWindow(frame, false);
  DrawText(frame, CentredTokenX() + 1, top, Line(), false);
  drewInRun_ = true;
  ++verticalStep_;
  if (verticalStep_ >= Height() - 1 + 2 * height) HoldToken();
  return StepEnd::kGoOn;
}

}  // namespace render
