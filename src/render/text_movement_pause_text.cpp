#include "render/text_movements.h"

namespace render {

// A pause item: the text window goes dark for the item's seconds; the LEDs
// around it keep their state.
uint8_t TextMovements::PauseText(LedFrame& frame) {
  if (code_ != lastCode_) {
    lastCode_ = code_;
    state_ = TextState::kMoving;
    shapes_.FillWindow(frame, false);
    StepDue(0);
    return kTextDrawn;
  }
  if (!StepDue(Scaled(1000))) return kTextUnchanged;
  lastCode_ = kNoCode;
  return kTextFinished;
}

}  // namespace render
