/*
 * Draws and measures the characters of a TextMovements line into an LedFrame, using the current
 * font_ through fonts_, and blanks parts of the text window through shapes_. DrawText walks a line
 * through DrawCharAt, which draws only characters that can reach window_ but advances the pen for
 * every one, so callers get the same end position whether or not the text is visible.
 */
#include <algorithm>

#include "render/text_movements.h"

namespace render {

namespace {

constexpr int kCellColumns = 16;  // a glyph cell is 16 columns wide and 16 rows high
constexpr int kMaxAdvance = 15;   // DrawChar advances by at most this much

uint8_t Byte(char ch) {
  return static_cast<uint8_t>(ch);
}

}  // namespace

int TextMovements::LineTop() const {
  return fonts_.LineTop(font_);
}

int TextMovements::TokenWidth() const {
  return fonts_.TextWidth(font_, Line());
}

int TextMovements::Advance(char ch) const {
  return fonts_.GlyphWidth(font_, Byte(ch)) + Gap();
}

int TextMovements::DrawnAdvance(char ch) const {
  // Control characters take no room; others advance by glyph width plus gap, capped at
  // kMaxAdvance, e.g. a 14-wide glyph with gap 2 advances 15, not 16.
  return Byte(ch) < 32 ? 0 : std::min(Advance(ch), kMaxAdvance);
}

int TextMovements::Gap() const {
  return FontInfoOf(font_).gap;
}

int TextMovements::FontHeight() const {
  return fonts_.FontHeight(font_);
}

int TextMovements::VerticalOffset() const {
  return FontInfoOf(font_).verticalOffset;
}

// Characters that cannot reach the text window are only measured, so that
// a long line never wraps round the 8-bit coordinates into view.
int TextMovements::DrawCharAt(LedFrame& frame, int x, int y, char ch) const {
  // A 16-column cell starting at x reaches the window when its right edge passes xmin and its left
  // edge is not beyond xmax; vertically the cell is taken to span y - 16 to y + 4.
  const bool reachable = x + kCellColumns > window_.xmin && x <= window_.xmax &&
                         y + 4 >= window_.ymin && y - kCellColumns <= window_.ymax;
  if (!reachable) return DrawnAdvance(ch);
  return fonts_.DrawChar(frame, WrapCoord(x), WrapCoord(y), Byte(ch), font_);
}

int TextMovements::DrawText(LedFrame& frame, int x, int y, std::string_view text,
                            bool withSpaces) const {
  // Past xmax + 16 nothing more can be seen, so the walk stops there and returns that x.
  const int lastStart = window_.xmax + kCellColumns;
  for (const char ch : text) {
    const uint8_t code = Byte(ch);
    if (code < 32 || (!withSpaces && code == 32) || x > lastStart) break;
    x += DrawCharAt(frame, x, y, ch);
  }
  return x;
}

void TextMovements::RedrawToken(LedFrame& frame, int x) {
  shapes_.FillWindow(frame, false);
  DrawText(frame, x, LineTop(), Line(), false);
  drewInRun_ = true;
}

void TextMovements::DrawColumnsUpToCentre(LedFrame& frame, int x, int y, char ch) {
  LedFonts::ResetColumn(columnCursor_);
  // One column per x from the given x through 0, e.g. x = -3 draws four columns at -3 ... 0; a
  // positive x draws none.
  for (; x <= 0; ++x) {
    uint16_t column = 0;
    LedFonts::NextColumn(columnCursor_, font_, Byte(ch), column);
    fonts_.DrawColumn(frame, column, WrapCoord(x), WrapCoord(y), Byte(ch));
  }
}

void TextMovements::ClearRows(LedFrame& frame, int firstY, int lastY) const {
  for (int y = firstY; y <= lastY; ++y) {
    shapes_.DrawLine(frame, Point(window_.xmax, y), Point(window_.xmin, y), false);
  }
}

void TextMovements::ClearCentredBlock(LedFrame& frame, int centreX, int width) const {
  shapes_.DrawRectangle(frame, Point(centreX, 0), static_cast<uint8_t>(Height()),
                        static_cast<uint8_t>(width), 0, 0, 90, false, true);
}

}  // namespace render
