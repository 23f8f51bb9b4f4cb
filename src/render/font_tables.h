#pragma once

#include <array>
#include <cstdint>

namespace render {

constexpr int kFontCount = 16;
constexpr int kGlyphRowCount = 16;
constexpr int kGlyphCount = 224;  // characters 32 to 255

// One glyph: 16 rows, row 0 on top; bit 15 is the leftmost column and every
// glyph starts at bit 15.
using GlyphBitmap = std::array<uint16_t, kGlyphRowCount>;
using GlyphTable = std::array<GlyphBitmap, kGlyphCount>;

struct FontInfo {
  uint8_t spaceWidth;     // columns of the space character
  uint8_t gap;            // blank columns after every character
  uint8_t firstChar;      // first character with a glyph
  uint8_t lastChar;       // last character with a glyph
  int8_t verticalOffset;  // rows added to the line top
  const GlyphTable* glyphs;
};

// The font numbered font & 15, so any byte names a font of the table.
const FontInfo& FontInfoOf(uint8_t font);
// "Courier", "Courier Bold", ... in font number order.
const char* FontName(uint8_t font);

extern const GlyphTable kFontGlyphs00;
extern const GlyphTable kFontGlyphs01;
extern const GlyphTable kFontGlyphs02;
extern const GlyphTable kFontGlyphs03;
extern const GlyphTable kFontGlyphs04;
extern const GlyphTable kFontGlyphs05;
extern const GlyphTable kFontGlyphs06;
extern const GlyphTable kFontGlyphs07;
extern const GlyphTable kFontGlyphs08;
extern const GlyphTable kFontGlyphs09;
extern const GlyphTable kFontGlyphs10;
extern const GlyphTable kFontGlyphs11;
extern const GlyphTable kFontGlyphs12;
extern const GlyphTable kFontGlyphs13;
extern const GlyphTable kFontGlyphs14;
extern const GlyphTable kFontGlyphs15;

}  // namespace render
