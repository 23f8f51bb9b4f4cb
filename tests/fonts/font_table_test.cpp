// The sixteen LED fonts keep the metrics that placement on the sign relies on.

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "render/font_tables.h"
#include "render/led_fonts.h"

namespace {

using render::LedFonts;

struct FontRow {
  int font;
  const char* name;
  int spaceWidth;
  int gap;
  int verticalOffset;
  int height;
  int firstRowOfH;
  int lastRowOfH;
  int widthH;
  int widthI;
  int widthW;
  int widest;
};

// name, spaceWidth, gap, verticalOffset, height, rows of H, widths of H, i, W, widest
constexpr std::array<FontRow, 16> kFontRows = {{
    {0, "Courier", 4, 1, 2, 11, 4, 11, 7, 5, 7, 7},
    {1, "Courier Bold", 5, 1, 2, 13, 3, 12, 10, 6, 10, 10},
    {2, "Courier Italic", 5, 1, 2, 13, 3, 12, 14, 8, 12, 14},
    {3, "Courier Italic Bold", 5, 1, 2, 13, 3, 12, 15, 9, 13, 15},
    {4, "Sans Serif 7", 4, 1, 2, 13, 3, 12, 8, 1, 13, 13},
    {5, "Sans Serif 7 Bold", 5, 1, 2, 13, 3, 12, 9, 2, 14, 14},
    {6, "Sans Serif 7 Italic", 5, 1, 2, 13, 3, 12, 13, 6, 14, 16},
    {7, "Sans Serif 7 Italic Bold", 5, 1, 2, 13, 3, 12, 14, 7, 15, 16},
    {8, "Sans Serif 14", 5, 1, 1, 16, 1, 12, 8, 1, 15, 15},
    {9, "Sans Serif 14 Bold", 5, 1, 1, 16, 1, 12, 9, 2, 15, 15},
    {10, "Sans Serif 14 Italic", 5, 1, 1, 16, 1, 12, 13, 6, 14, 16},
    {11, "Sans Serif 14 Italic Bold", 5, 1, 1, 16, 1, 12, 14, 7, 15, 16},
    {12, "Terminal", 5, 1, -1, 12, 1, 9, 4, 3, 4, 5},
    {13, "Block Out", 5, 1, -1, 10, 1, 8, 8, 6, 8, 9},
    {14, "Rock Well", 5, 1, -1, 16, 0, 11, 11, 4, 15, 16},
    {15, "Rock Well Bold", 5, 1, -1, 16, 0, 11, 11, 5, 16, 16},
}};

void PrintTo(const FontRow& row, std::ostream* out) {
  *out << "font " << row.font << " " << row.name;
}

class FontTableTest : public testing::TestWithParam<FontRow> {};

TEST_P(FontTableTest, KeepsTheMetricsOfItsRow) {
  const FontRow& row = GetParam();
  const auto font = static_cast<uint8_t>(row.font);
  const render::FontInfo& info = render::FontInfoOf(font);
  EXPECT_STREQ(render::FontName(font), row.name);
  EXPECT_EQ(info.spaceWidth, row.spaceWidth);
  EXPECT_EQ(info.gap, row.gap);
  EXPECT_EQ(info.verticalOffset, row.verticalOffset);
  EXPECT_EQ(info.firstChar, 32);
  EXPECT_EQ(info.lastChar, 255);
  EXPECT_EQ(LedFonts::FontHeight(font), row.height);
  const LedFonts::RowSpan h = LedFonts::GlyphRowSpan(font, 'H');
  EXPECT_EQ(h.first, row.firstRowOfH);
  EXPECT_EQ(h.last, row.lastRowOfH);
  EXPECT_EQ(LedFonts::GlyphWidth(font, 'H'), row.widthH);
  EXPECT_EQ(LedFonts::GlyphWidth(font, 'i'), row.widthI);
  EXPECT_EQ(LedFonts::GlyphWidth(font, 'W'), row.widthW);
  int widest = 0;
  for (int ch = 32; ch <= 255; ++ch) {
    widest = std::max<int>(widest, LedFonts::GlyphWidth(font, static_cast<uint8_t>(ch)));
  }
  EXPECT_EQ(widest, row.widest);
}

// Exactly the no-break space is blank everywhere, plus the macron in the tall
// fonts and y with diaeresis in Terminal; every other character shows something.
TEST_P(FontTableTest, OnlyTheNamedGlyphsAreBlank) {
  const auto font = static_cast<uint8_t>(GetParam().font);
  std::set<int> expected = {0xA0};
  if ((font >= 8 && font <= 11) || font == 14 || font == 15) expected.insert(0xAF);
  if (font == 12) expected.insert(0xFF);
  std::set<int> blank;
  for (int ch = 33; ch <= 255; ++ch) {
    if (LedFonts::GlyphRows(font, static_cast<uint8_t>(ch)) == 0) blank.insert(ch);
  }
  EXPECT_EQ(blank, expected);
  EXPECT_EQ(LedFonts::GlyphWidth(font, 0xA0), 0);
}

// Descenders hang below the baseline of the capitals; in the fonts drawn on a
// 16-row cell they reach rows 13 to 15.
TEST_P(FontTableTest, DescendersHangBelowTheBaseline) {
  const FontRow& row = GetParam();
  const auto font = static_cast<uint8_t>(row.font);
  for (char ch : std::string("gjpqy")) {
    SCOPED_TRACE(std::string(1, ch));
    const LedFonts::RowSpan span = LedFonts::GlyphRowSpan(font, static_cast<uint8_t>(ch));
    EXPECT_GT(span.last, row.lastRowOfH);
    if (font != 12 && font != 13) {
      EXPECT_GE(span.last, 13);
    }
  }
  const LedFonts::RowSpan g = LedFonts::GlyphRowSpan(font, 'g');
  if (font == 0) {
    EXPECT_EQ(g.first, 6);
    EXPECT_EQ(g.last, 13);
  } else if (font <= 7) {
    EXPECT_EQ(g.first, 6);
    EXPECT_EQ(g.last, 15);
  }
}

// Marks of the glyph as a grid of lit cells, for shape checks.
std::vector<std::vector<bool>> PixelsOf(uint8_t font, uint8_t ch) {
  const render::GlyphBitmap& glyph = (*render::FontInfoOf(font).glyphs)[ch - 32];
  std::vector<std::vector<bool>> pixels(16, std::vector<bool>(16));
  for (int i = 0; i < 16; ++i) {
    for (int j = 0; j < 16; ++j) pixels[i][j] = (glyph[i] & (0x8000u >> j)) != 0;
  }
  return pixels;
}

// True when some dark pixel cannot be reached from the cell's border through
// dark pixels (four-way): the glyph encloses a hole.
bool EnclosesAHole(const std::vector<std::vector<bool>>& lit) {
  std::vector<std::vector<bool>> seen(16, std::vector<bool>(16));
  std::vector<std::pair<int, int>> todo;
  for (int k = 0; k < 16; ++k) {
    todo.insert(todo.end(), {{0, k}, {15, k}, {k, 0}, {k, 15}});
  }
  while (!todo.empty()) {
    auto [i, j] = todo.back();
    todo.pop_back();
    if (i < 0 || i > 15 || j < 0 || j > 15 || seen[i][j] || lit[i][j]) continue;
    seen[i][j] = true;
    todo.insert(todo.end(), {{i + 1, j}, {i - 1, j}, {i, j + 1}, {i, j - 1}});
  }
  for (int i = 0; i < 16; ++i) {
    for (int j = 0; j < 16; ++j) {
      if (!lit[i][j] && !seen[i][j]) return true;
    }
  }
  return false;
}

// The sign shows temperatures with 0xBA: a small ring in the upper half of
// the capitals, closed all round.
TEST_P(FontTableTest, DegreeMarkIsASmallRaisedRing) {
  const FontRow& row = GetParam();
  const auto font = static_cast<uint8_t>(row.font);
  const LedFonts::RowSpan ring = LedFonts::GlyphRowSpan(font, 0xBA);
  const int capHeight = row.lastRowOfH - row.firstRowOfH + 1;
  EXPECT_GE(ring.first, row.firstRowOfH - 1);
  EXPECT_LE(ring.last, row.firstRowOfH + capHeight / 2);
  EXPECT_LE(LedFonts::GlyphWidth(font, 0xBA), row.widthH);
  EXPECT_TRUE(EnclosesAHole(PixelsOf(font, 0xBA)));
}

// The euro sign stands among the capitals, drawn with a bowl and bars, not as
// the box given to codes that Windows-1252 leaves undefined.
TEST_P(FontTableTest, EuroSignIsDrawnAtTheCapitals) {
  const FontRow& row = GetParam();
  const auto font = static_cast<uint8_t>(row.font);
  const LedFonts::RowSpan euro = LedFonts::GlyphRowSpan(font, 0x80);
  EXPECT_GE(euro.first, row.firstRowOfH - 1);
  EXPECT_LE(euro.last, row.lastRowOfH + 1);
  EXPECT_GE(LedFonts::GlyphRows(font, 0x80), (row.lastRowOfH - row.firstRowOfH) / 2);
  EXPECT_NE(PixelsOf(font, 0x80), PixelsOf(font, 0x81));
}

INSTANTIATE_TEST_SUITE_P(AllFonts, FontTableTest, testing::ValuesIn(kFontRows),
                         [](const testing::TestParamInfo<FontRow>& info) {
                           return "Font" + std::to_string(info.param.font);
                         });

// Line tops per model and font, as the text movements place their lines.
TEST(LineTop, MatchesTheTableForEveryModelAndFont) {
  // columns: fonts 0 | 1-7 | 8-11 | 12 | 13 | 14, 15
  constexpr int kTops[3][6] = {{7, 8, 8, 4, 3, 6}, {7, 8, 8, 5, 4, 6}, {7, 8, 9, 5, 4, 7}};
  constexpr int kColumnOfFont[16] = {0, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 3, 4, 5, 5};
  for (int model = 1; model <= 3; ++model) {
    const LedFonts fonts(model);
    for (int font = 0; font < 16; ++font) {
      EXPECT_EQ(fonts.LineTop(static_cast<uint8_t>(font)), kTops[model - 1][kColumnOfFont[font]])
          << "model " << model << " font " << font;
    }
  }
}

}  // namespace
