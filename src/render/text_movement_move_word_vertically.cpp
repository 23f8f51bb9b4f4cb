#include "render/texts.h"

namespace render {

// Each word rises (or falls) through the window from one edge to the other.
// The step counter and the font height are shared by the whole process.
uint8_t CTexts::MoveWordVertically(LedFrame& frame, std::string_view text,
                                   VerticalDirection direction) {
  static constexpr WordMovement kMovement{
      {7, 100, 200}, &CTexts::MoveWordVerticallyStep, &CTexts::ResetVerticalStep, true};
  direction_ = direction;
  return PlayWordMovement(frame, text, kMovement);
}

void CTexts::ResetVerticalStep(bool starting) {
  verticalStep_ = 0;
  if (starting) verticalFontHeight_ = FontHeight();
}

CTexts::StepEnd CTexts::MoveWordVerticallyStep(LedFrame& frame) {
  const int height = verticalFontHeight_;
  const int top = direction_ == VerticalDirection::kUp
                      ? window_.ymin - height + VerticalOffset() + verticalStep_
                      : window_.ymax + height + VerticalOffset() - verticalStep_;
  figures_.FillWindow(frame, false);
  DrawText(frame, CentredTokenX() + 1, top, Line(), false);
  drewInRun_ = true;
  ++verticalStep_;
  if (verticalStep_ >= Height() - 1 + 2 * height) HoldToken();
  return StepEnd::kGoOn;
}

}  // namespace render
