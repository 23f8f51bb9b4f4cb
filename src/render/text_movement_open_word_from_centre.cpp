#include "render/text_movements.h"

namespace render {

// Each word grows out of the centre line in both directions until it stands
// centred: its tail slides out to the right while its head is uncovered
// column by column to the left of the centre.
uint8_t TextMovements::OpenWordFromCentre(LedFrame& frame, std::string_view text) {
  static constexpr WordMovement kMovement{{7, 100, 2000, true},
                                          &TextMovements::OpenWordFromCentreStep};
  return PlayWordMovement(frame, text, kMovement);
}

TextMovements::StepEnd TextMovements::OpenWordFromCentreStep(LedFrame& frame) {
  const int width = TokenWidth();
  RedrawToken(frame, -width + stepA_ + 1);
  if (stepA_ >= width / 2) {
    state_ = TextState::kTokenShown;
    return StepEnd::kReturnNow;
  }
  const int halfWidth = (Span() + 1) / 2;
  ClearCentredBlock(frame, -(halfWidth / 2), halfWidth);
  DrawOpeningLeftHalf(frame, LineTop());
  ++stepA_;
  return StepEnd::kGoOn;
}

// The first stepA_ columns of the token, ending at the centre column: whole
// characters first, then the one cut by the centre column by column.
void TextMovements::DrawOpeningLeftHalf(LedFrame& frame, int y) {
  int x = -stepA_;
  for (const char ch : Line()) {
    if (x + Advance(ch) > 0) {
      DrawColumnsUpToCentre(frame, x, y, ch);
      return;
    }
    x += DrawCharAt(frame, x, y, ch);
  }
}

}  // namespace render
