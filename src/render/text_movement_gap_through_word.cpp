#include "render/text_movements.h"

namespace render {

// Each word stands for two seconds while a gap runs through its letters: one
// letter after the other is left out, then the whole word is shown, and so
// on. stepA_ is the index of the letter left out.
uint8_t TextMovements::GapThroughWord(LedFrame& frame, std::string_view text) {
  const uint32_t interval = Scaled(40);
  if (code_ != lastCode_) {
    StartItem(frame, text);
    stepA_ = 0;
    FetchToken();
    StepDue(0);
    StepDue2(0);
    stepMark_ = Now();
  } else if (!StepDue(interval)) {
    return kTextUnchanged;
  }
  return RunStepsUntilGone(frame, interval, &TextMovements::GapStep);
}

// True when the last word has had its time.
bool TextMovements::GapStep(LedFrame& frame) {
  const std::string_view token = Line();
  const int y = LineTop();
  shapes_.FillWindow(frame, false);
  int x = CentredTokenX();
  for (size_t i = 0; i < token.size(); ++i) {
    if (static_cast<int>(i) == stepA_) {
      x += Advance(token[i]);
    } else {
      x = DrawText(frame, x, y, token.substr(i, 1), false);
    }
  }
  if (StepDue2(1000)) {
    stepA_ = 0;
    return !FetchToken();
  }
  stepA_ = stepA_ < static_cast<int>(token.size()) ? stepA_ + 1 : 0;
  return false;
}

}  // namespace render
