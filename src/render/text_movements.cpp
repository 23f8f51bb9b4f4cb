/*
 * Holds the timing and state machine behind every text movement: a call whose code_ differs from
 * lastCode_ starts the item afresh, and later calls advance it by the clock. Word movements go
 * through PlayWordMovement, which cycles kMoving, kTokenShown and kTextDone and hands transition
 * steps to RunSteps. Scroll and gap movements use RunStepsUntilGone instead. Every interval is
 * scaled by speed_, and steps missed by late calls are replayed in one run counted from stepMark_.
 */
#include "render/text_movements.h"

#include <algorithm>

namespace render {

// window_ is read from shapes_, which is declared before it and so is already built.
TextMovements::TextMovements(bool clearOnStart, int model, platform::Clock& clock,
                             platform::Random* sharedRandom)
    : shapes_(model),
      fonts_(model),
      clearOnStart_(clearOnStart),
      window_(shapes_.TextWindow()),
      clock_(&clock),
      sharedRandom_(sharedRandom) {}

std::string_view TextMovements::Line() const {
  return std::string_view(line_.data(), TextTokens::LineLength(line_));
}

// Time spent paused moves every reference time forward, so a paused
// movement stands still and later resumes where it stood.
bool TextMovements::StepDue(uint32_t ms) {
  const uint32_t now = Now();
  if (paused_) {
    const uint32_t pausedFor = now - pauseMark_;
    mark_ += pausedFor;
    mark2_ += pausedFor;
    stepMark_ += pausedFor;
  }
  pauseMark_ = now;
  // Unsigned subtraction keeps this right across the clock's wrap; StepDue(0) is always due and
  // just sets the mark.
  if (now - mark_ < ms) return false;
  mark_ = now;
  return true;
}

// Due after twice `ms`.
bool TextMovements::StepDue2(uint32_t ms) {
  const uint32_t now = Now();
  if (now - mark2_ < 2 * ms) return false;
  mark2_ = now;
  return true;
}

uint32_t TextMovements::Scaled(uint32_t msPerSpeed) const {
  // Speed 0 counts as 1: Scaled(7) gives 7 ms at speed 0 or 1 and 21 ms at speed 3.
  return msPerSpeed * std::max<uint32_t>(speed_, 1);
}

uint32_t TextMovements::StepsDue(uint32_t interval) const {
  // Example: 50 ms since the last run at a 21 ms interval gives 2, so RunSteps runs 3 steps.
  return (Now() - stepMark_) / std::max<uint32_t>(interval, 1);
}

void TextMovements::StartItem(LedFrame& frame, std::string_view text) {
  lastCode_ = code_;
  tokens_.Restart();
  plain_ = tokens_.PlainText(text);
  cursor_ = 0;
  if (clearOnStart_) shapes_.ClearFrame(frame);
}

bool TextMovements::FetchToken() {
  return tokens_.NextToken(plain_, cursor_, line_) > 0;
}

void TextMovements::BeginToken(const WordMovement& movement, bool starting) {
  stepA_ = 0;
  stepB_ = 0;
  if (movement.newToken != nullptr) (this->*movement.newToken)(starting);
}

uint8_t TextMovements::PlayWordMovement(LedFrame& frame, std::string_view text,
                                        const WordMovement& movement) {
  const Pacing& pacing = movement.pacing;
  if (code_ != lastCode_) {
    StartItem(frame, text);
    BeginToken(movement, true);
    FetchToken();
    StepDue(0);
    stepMark_ = Now();
    return RunSteps(frame, Scaled(pacing.step), movement.step);
  }
  switch (state_) {
    case TextState::kTokenShown:
      if (!StepDue(Scaled(pacing.hold))) {
        // Moving the mark while waiting keeps the hold time out of the catch-up count of the next
        // RunSteps.
        stepMark_ = Now();
        return kTextUnchanged;
      }
      BeginToken(movement, false);
      // With no token left the text ends here without drawing; only the end pause remains.
      if (!FetchToken() && !movement.keepsEmptyToken) {
        state_ = TextState::kTextDone;
        stepMark_ = Now();
        return kTextUnchanged;
      }
      return RunSteps(frame, Scaled(pacing.step), movement.step);
    case TextState::kTextDone:
      if (!StepDue(pacing.fixedEnd ? pacing.end : Scaled(pacing.end))) {
        stepMark_ = Now();
        return kTextUnchanged;
      }
      // kNoCode makes the next call look like a new item, so the item plays again.
      lastCode_ = kNoCode;
      state_ = TextState::kMoving;
      stepMark_ = Now();
      return kTextFinished;
    case TextState::kMoving:
      break;
  }
  if (!StepDue(Scaled(pacing.step))) return kTextUnchanged;
  return RunSteps(frame, Scaled(pacing.step), movement.step);
}

// Runs one step for every interval that has passed since the last run, plus
// the one that is due now.
uint8_t TextMovements::RunSteps(LedFrame& frame, uint32_t interval, TransitionStep step) {
  const uint32_t count = StepsDue(interval) + 1;
  state_ = TextState::kMoving;
  drewInRun_ = false;
  for (uint32_t i = 0; i < count; ++i) {
    if ((this->*step)(frame) == StepEnd::kReturnNow) {
      stepMark_ = Now();
      // A step that ends the transition makes the call report a drawing only if some step of this
      // run set drewInRun_.
      return drewInRun_ ? kTextDrawn : kTextUnchanged;
    }
  }
  stepMark_ = Now();
  return kTextDrawn;
}

// The same for a movement whose step tells when the text has gone; the item
// then finishes.
uint8_t TextMovements::RunStepsUntilGone(LedFrame& frame, uint32_t interval, FinalStep step) {
  const uint32_t count = StepsDue(interval) + 1;
  state_ = TextState::kMoving;
  for (uint32_t i = 0; i < count; ++i) {
    if ((this->*step)(frame)) {
      stepMark_ = Now();
      lastCode_ = kNoCode;
      return kTextFinished;
    }
  }
  stepMark_ = Now();
  return kTextDrawn;
}

void TextMovements::HoldToken() {
  // Steps call this once a token stands complete; with nothing left, the next call waits out the
  // end pause instead of the hold.
  state_ = TextExhausted() ? TextState::kTextDone : TextState::kTokenShown;
}

}  // namespace render
