#pragma once

#include <cstdint>
#include <string_view>

#include "render/font_tables.h"
#include "render/led_frame.h"
#include "render/shape_types.h"
#include "render/shapes.h"

namespace render {

// Where a column-by-column reveal stands: the index of the next column within
// the current character and that character's width. Each reveal keeps its
// own, so reveals in several players never disturb each other.
struct ColumnCursor {
  uint8_t index = 0;
  uint8_t width = 0;
};

// Sets characters, single glyph columns and whole texts of the sixteen LED
// fonts into a frame, clipped to the model's text window. Texts are 8-bit
// Windows-1252 and end at their first character below 32 (or at the end of
// the view). A font number is taken modulo 16.
class LedFonts {
 public:
  explicit LedFonts(int model);

  static uint8_t GlyphWidth(uint8_t font, uint8_t ch);
  static int GlyphRows(uint8_t font, uint8_t ch);
  static int FontHeight(uint8_t font);
  // First and last lit row of a glyph; {-1, -1} when it has none.
  struct RowSpan {
    int first;
    int last;
  };
  static RowSpan GlyphRowSpan(uint8_t font, uint8_t ch);
  static uint16_t GlyphColumn(uint8_t font, uint8_t ch, int col);
  static uint8_t TextWidth(uint8_t font, std::string_view text);

  uint8_t DescenderLift(uint8_t ch) const;
  // Draws one character with its cell's top row at y; returns the advance.
  uint8_t DrawChar(LedFrame& frame, Coord x, Coord y, uint8_t ch, uint8_t font) const;
  Coord LineTop(uint8_t font) const;

  // Column by column, through the caller's cursor. NextColumn delivers the
  // next column of `ch` and answers true once the character (its glyph
  // columns and the gap after it) is finished.
  static void ResetColumn(ColumnCursor& cursor);
  static bool NextColumn(ColumnCursor& cursor, uint8_t font, uint8_t ch, uint16_t& column);
  void DrawColumn(LedFrame& frame, uint16_t column, Coord x, Coord y, uint8_t ch) const;

 private:
  // Rows of the tallest glyph of the font.
  static int MeasureFontHeight(uint8_t font);
  bool InTextWindow(Coord x, Coord y) const;
  const SignWindow& TextWindow() const { return shapes_.Window(Shapes::kFontWindow); }

  Shapes shapes_;
};

}  // namespace render
