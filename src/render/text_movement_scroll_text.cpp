#include "render/text_movements.h"

#include <algorithm>
#include <string>

namespace render {

namespace {

constexpr size_t kMaxPadSpaces = 15;
constexpr size_t kBlankTail = 6;  // trailing spaces that mean the text has gone

bool EndsInBlanks(std::string_view line) {
  const size_t tail = std::min(kBlankTail, line.size());
  return line.substr(line.size() - tail).find_first_not_of(' ') == std::string_view::npos;
}

}  // namespace

// The whole text as one line that enters at the right after a run of blank
// columns and scrolls left one column a step.
uint8_t TextMovements::ScrollText(LedFrame& frame, std::string_view text) {
  const uint32_t interval = Scaled(7);
  if (code_ != lastCode_) {
    StartScroll(frame, text);
  } else if (!StepDue(interval)) {
    return kTextUnchanged;
  }
  return RunStepsUntilGone(frame, interval, &TextMovements::ScrollStep);
}

size_t TextMovements::ScrollPad() const {
  return std::min<size_t>(Span() / Advance(' ') + 4, kMaxPadSpaces);
}

void TextMovements::StartScroll(LedFrame& frame, std::string_view text) {
  scrollPosition_ = 0;
  state_ = TextState::kMoving;
  TextTokens::CopyLine(line_, std::string(ScrollPad(), ' '), ScrollPad());
  StartItem(frame, text);
  AppendNextToken();
  StepDue(0);
  stepMark_ = Now();
}

// Appends the next token and one space, when the line has room for the
// longest token; otherwise the line first has to scroll further.
void TextMovements::AppendNextToken() {
  if (TextTokens::LineRoom(line_) < kTokenMaxChars + 1) return;
  std::array<char, kTokenMaxChars + 1> token{};
  tokens_.NextToken(plain_, cursor_, token);
  TextTokens::AppendLine(line_, token.data());
  TextTokens::AppendLine(line_, " ");
}

bool TextMovements::ScrollStep(LedFrame& frame) {
  shapes_.FillWindow(frame, false);
  const int end = DrawText(frame, window_.xmin - 16 - scrollPosition_, LineTop(), Line(), true);
  // The first character leaves once the line has moved by as much as it was
  // drawn wide, so that a glyph wider than its advance does not make the
  // line jump.
  const int firstAdvance = DrawnAdvance(line_[0]);
  if (scrollPosition_ >= firstAdvance) {
    scrollPosition_ = static_cast<uint8_t>(scrollPosition_ - firstAdvance);
    TextTokens::DropFront(line_, 1);
  }
  if (end < window_.xmax + 16) {
    if (!TextExhausted()) {
      AppendNextToken();
    } else if (EndsInBlanks(Line())) {
      return true;
    } else {
      TextTokens::AppendLine(line_, std::string(ScrollPad(), ' '));
    }
  }
  ++scrollPosition_;
  return false;
}

}  // namespace render
