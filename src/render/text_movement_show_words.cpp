#include "render/text_movements.h"

namespace render {

// The words one at a time, centred, each for 200 ms per unit of speed; the
// last one stays as long again before the item finishes.
uint8_t TextMovements::ShowWords(LedFrame& frame, std::string_view text) {
  const uint32_t hold = Scaled(200);
  if (code_ != lastCode_) {
    StartItem(frame, text);
    state_ = TextState::kTokenShown;
    StepDue(0);
    ShowNextWord(frame);
    return kTextDrawn;
  }
  if (!StepDue(hold)) return kTextUnchanged;
  if (state_ == TextState::kTextDone) {
    lastCode_ = kNoCode;
    state_ = TextState::kMoving;
    return kTextFinished;
  }
  ShowNextWord(frame);
  return kTextDrawn;
}

void TextMovements::ShowNextWord(LedFrame& frame) {
  FetchToken();
  RedrawToken(frame, CentredTokenX());
  if (TextExhausted()) state_ = TextState::kTextDone;
}

}  // namespace render
