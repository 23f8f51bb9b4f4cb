/*
 * Reads the 16-row glyph bitmaps to measure characters and to light them in a frame through a
 * Shapes object built for the sign model. Every LED is clipped to that model's font window. The
 * static helpers work on the tables alone: widths come from the rightmost lit column, heights from
 * lit rows, and FontHeight caches the tallest glyph of each font. DrawChar sets a whole character
 * at once, while NextColumn and DrawColumn reveal it one column per call, with the caller's
 * ColumnCursor carrying the position between calls.
 */
#include "render/led_fonts.h"

#include <algorithm>
#include <array>
#include <bit>

namespace render {

namespace {

constexpr uint8_t kSpace = 32;
constexpr int kMaxAdvance = 15;
constexpr int kDescenderLift = 2;
constexpr int kLowWindowHeight = 12;  // text windows this low lift descenders
constexpr int kDrawnColumnRows = 15;  // the bottom row of a cell is not drawn by DrawColumn

bool HasGlyph(const FontInfo& info, uint8_t ch) {
  return ch >= info.firstChar && ch <= info.lastChar;
}

// Precondition: HasGlyph(info, ch). The index is ch - firstChar, so 'A' (65) in a table starting
// at 32 is entry 33.
const GlyphBitmap& GlyphOf(const FontInfo& info, uint8_t ch) {
  return (*info.glyphs)[ch - info.firstChar];
}

bool HasDescender(uint8_t ch) {
  return ch == 'g' || ch == 'j' || ch == 'p' || ch == 'q' || ch == 'y';
}

}  // namespace

LedFonts::LedFonts(int model) : shapes_(model) {}

// OR-ing all rows marks every column lit in any row, and 16 minus the trailing zeros counts
// columns from bit 15 to the rightmost lit one. For example, combined 0xF000 has 12 trailing
// zeros, giving width 4. A glyph with no lit rows gives 0; space and characters outside the table
// give spaceWidth.
uint8_t LedFonts::GlyphWidth(uint8_t font, uint8_t ch) {
  const FontInfo& info = FontInfoOf(font);
  if (ch == kSpace || ch <= info.firstChar || ch > info.lastChar) return info.spaceWidth;
  uint16_t combined = 0;
  for (uint16_t row : GlyphOf(info, ch)) combined |= row;
  if (combined == 0) return 0;
  return static_cast<uint8_t>(16 - std::countr_zero(combined));
}

// This counts non-empty rows rather than the span from top to bottom, so blank rows inside a glyph
// are not counted.
int LedFonts::GlyphRows(uint8_t font, uint8_t ch) {
  const FontInfo& info = FontInfoOf(font);
  if (ch == kSpace || !HasGlyph(info, ch)) return 0;
  const GlyphBitmap& glyph = GlyphOf(info, ch);
  return static_cast<int>(
      std::count_if(glyph.begin(), glyph.end(), [](uint16_t row) { return row != 0; }));
}

// Scans every character of the font, which is why FontHeight keeps the results.
int LedFonts::MeasureFontHeight(uint8_t font) {
  const FontInfo& info = FontInfoOf(font);
  int height = 0;
  for (int ch = info.firstChar; ch <= info.lastChar; ++ch) {
    height = std::max(height, GlyphRows(font, static_cast<uint8_t>(ch)));
  }
  return height;
}

// Every text step asks for the line top, so the heights are measured once;
// the glyph tables never change.
int LedFonts::FontHeight(uint8_t font) {
  // The function-local static is filled once, on the first call, and C++ guarantees that
  // initialisation runs only once.
  static const std::array<int, kFontCount> kHeights = [] {
    std::array<int, kFontCount> heights{};
    for (int number = 0; number < kFontCount; ++number) {
      heights[number] = MeasureFontHeight(static_cast<uint8_t>(number));
    }
    return heights;
  }();
  return kHeights[font % kFontCount];
}

// first is set at the topmost lit row and kept; last is overwritten at each lit row, so it ends at
// the bottommost.
LedFonts::RowSpan LedFonts::GlyphRowSpan(uint8_t font, uint8_t ch) {
  const FontInfo& info = FontInfoOf(font);
  RowSpan span{-1, -1};
  if (!HasGlyph(info, ch)) return span;
  const GlyphBitmap& glyph = GlyphOf(info, ch);
  for (int row = 0; row < kGlyphRowCount; ++row) {
    if (glyph[row] == 0) continue;
    if (span.first < 0) span.first = row;
    span.last = row;
  }
  return span;
}

// Transposes one glyph column: the column's bit in row r becomes bit 0x8000 >> r of the result.
// For example, column 0 with rows 0 and 2 lit gives 0xA000.
uint16_t LedFonts::GlyphColumn(uint8_t font, uint8_t ch, int col) {
  const FontInfo& info = FontInfoOf(font);
  if (!HasGlyph(info, ch) || col < 0 || col > 15) return 0;
  const GlyphBitmap& glyph = GlyphOf(info, ch);
  const auto bit = static_cast<uint16_t>(0x8000u >> col);
  uint16_t column = 0;
  for (int row = 0; row < kGlyphRowCount; ++row) {
    if (glyph[row] & bit) column |= static_cast<uint16_t>(0x8000u >> row);
  }
  return column;
}

// Empty text, or text starting below 32, gives spaceWidth; text starting with a space gives 0.
// Otherwise each character adds its width plus the gap until the first character below 32, in an
// 8-bit sum that wraps past 255.
uint8_t LedFonts::TextWidth(uint8_t font, std::string_view text) {
  const FontInfo& info = FontInfoOf(font);
  if (text.empty() || static_cast<uint8_t>(text.front()) < kSpace) return info.spaceWidth;
  if (static_cast<uint8_t>(text.front()) == kSpace) return 0;
  uint8_t width = 0;
  for (char c : text) {
    const auto ch = static_cast<uint8_t>(c);
    if (ch < kSpace) break;
    width = static_cast<uint8_t>(width + GlyphWidth(font, ch) + info.gap);
  }
  return width;
}

// Only the letters g, j, p, q and y move, and only when ymax - ymin is 12 or less.
uint8_t LedFonts::DescenderLift(uint8_t ch) const {
  const SignWindow& window = TextWindow();
  const bool lowWindow = window.ymax - window.ymin <= kLowWindowHeight;
  return HasDescender(ch) && lowWindow ? kDescenderLift : 0;
}

bool LedFonts::InTextWindow(Coord x, Coord y) const {
  const SignWindow& window = TextWindow();
  return x >= window.xmin && x <= window.xmax && y >= window.ymin && y <= window.ymax;
}

// The advance is capped at 15 columns. Because y grows upward, the glyph's row i is drawn at top -
// i. A character with no glyph still returns an advance, so the caller's x keeps moving.
uint8_t LedFonts::DrawChar(LedFrame& frame, Coord x, Coord y, uint8_t ch, uint8_t font) const {
  if (ch < kSpace) return 0;
  const FontInfo& info = FontInfoOf(font);
  const int advance = std::min(GlyphWidth(font, ch) + info.gap, kMaxAdvance);
  if (!HasGlyph(info, ch)) return static_cast<uint8_t>(advance);
  const GlyphBitmap& glyph = GlyphOf(info, ch);
  const Coord top = WrapCoord(y + DescenderLift(ch));
  for (int i = 0; i < kGlyphRowCount; ++i) {
    if (glyph[i] == 0) continue;
    for (int j = 0; j <= advance; ++j) {
      if ((glyph[i] & (0x8000u >> j)) == 0) continue;
      const Coord px = WrapCoord(x + j);
      const Coord py = WrapCoord(top - i);
      if (InTextWindow(px, py)) shapes_.SetLed(frame, px, py, true);
    }
  }
  return static_cast<uint8_t>(advance);
}

// Centres the tallest glyph in the window. For example, ymin -8, ymax 8 and height 12 give spare
// (16 - 12) / 2 = 2, so the top is 8 - 2 - 1 + verticalOffset = 5 + verticalOffset.
Coord LedFonts::LineTop(uint8_t font) const {
  const SignWindow& window = TextWindow();
  const int spare = (window.ymax - window.ymin - FontHeight(font)) / 2;
  return WrapCoord(window.ymax - spare - 1 + FontInfoOf(font).verticalOffset);
}

void LedFonts::ResetColumn(ColumnCursor& cursor) {
  cursor.index = 0;
}

// The width is read only at index 0, so ch must stay the same until true is returned; indexes past
// the width yield blank gap columns. For width 4 and gap 1, five calls deliver indexes 0 to 4, and
// the fifth returns true with the index back at 0.
bool LedFonts::NextColumn(ColumnCursor& cursor, uint8_t font, uint8_t ch, uint16_t& column) {
  if (cursor.index == 0) cursor.width = GlyphWidth(font, ch);
  column = cursor.index <= cursor.width ? GlyphColumn(font, ch, cursor.index) : 0;
  cursor.index = static_cast<uint8_t>(cursor.index + 1);
  if (cursor.index >= cursor.width + FontInfoOf(font).gap) {
    cursor.index = 0;
    return true;
  }
  return false;
}

// Uses the same descender lift and window clipping as DrawChar, so a revealed character lands
// exactly where DrawChar would place it.
void LedFonts::DrawColumn(LedFrame& frame, uint16_t column, Coord x, Coord y, uint8_t ch) const {
  const Coord top = WrapCoord(y + DescenderLift(ch));
  for (int i = 0; i < kDrawnColumnRows; ++i) {
    if ((column & (0x8000u >> i)) == 0) continue;
    const Coord py = WrapCoord(top - i);
    if (InTextWindow(x, py)) shapes_.SetLed(frame, x, py, true);
  }
}

}  // namespace render
