/*
 * Holds the sixteen LED fonts as name and metrics pairs in font-number order, with each entry
 * pointing to its glyph table. Lookups mask the number to its low four bits, so every byte selects
 * an existing entry.
 */
#include "render/font_tables.h"

namespace render {

namespace {

// Pairs the name reported by FontName with the metrics returned by FontInfoOf, so both lookups
// share one index.
struct NamedFont {
  const char* name;
  FontInfo info;
};

// The glyphs come from tools/fontgen/generate.py; the spacing is set here.
const std::array<NamedFont, kFontCount> kFonts = {{
    {"Courier", {4, 1, 32, 255, 2, &kFontGlyphs00}},
    {"Courier Bold", {5, 1, 32, 255, 2, &kFontGlyphs01}},
    {"Courier Italic", {5, 1, 32, 255, 2, &kFontGlyphs02}},
    {"Courier Italic Bold", {5, 1, 32, 255, 2, &kFontGlyphs03}},
    {"Sans Serif 7", {4, 1, 32, 255, 2, &kFontGlyphs04}},
    {"Sans Serif 7 Bold", {5, 1, 32, 255, 2, &kFontGlyphs05}},
    {"Sans Serif 7 Italic", {5, 1, 32, 255, 2, &kFontGlyphs06}},
    {"Sans Serif 7 Italic Bold", {5, 1, 32, 255, 2, &kFontGlyphs07}},
    {"Sans Serif 14", {5, 1, 32, 255, 1, &kFontGlyphs08}},
    {"Sans Serif 14 Bold", {5, 1, 32, 255, 1, &kFontGlyphs09}},
    {"Sans Serif 14 Italic", {5, 1, 32, 255, 1, &kFontGlyphs10}},
    {"Sans Serif 14 Italic Bold", {5, 1, 32, 255, 1, &kFontGlyphs11}},
    {"Terminal", {5, 1, 32, 255, -1, &kFontGlyphs12}},
    {"Block Out", {5, 1, 32, 255, -1, &kFontGlyphs13}},
    {"Rock Well", {5, 1, 32, 255, -1, &kFontGlyphs14}},
    {"Rock Well Bold", {5, 1, 32, 255, -1, &kFontGlyphs15}},
}};

}  // namespace

// Masking keeps the index within 0 to 15; for example, 0x13 selects font 3, "Courier Italic Bold",
// the same entry as 3.
const FontInfo& FontInfoOf(uint8_t font) {
  return kFonts[font & 0x0F].info;
}

const char* FontName(uint8_t font) {
  return kFonts[font & 0x0F].name;
}

}  // namespace render
