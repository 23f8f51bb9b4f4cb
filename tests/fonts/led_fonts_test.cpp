// Measuring and drawing characters, texts and single columns.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/font_tables.h"
#include "render/led_fonts.h"
#include "render/led_frame.h"
#include "render/shape_types.h"

namespace {

using render::LedFonts;
using render::LedFrame;

struct TextCase {
  int font;
  std::string text;
  int width;
};

// Widths follow from the glyph widths checked against the font table.
class TextWidthTest : public testing::TestWithParam<TextCase> {};

TEST_P(TextWidthTest, MeasuresUpToTheFirstControlCharacter) {
  const TextCase& c = GetParam();
  EXPECT_EQ(LedFonts::TextWidth(static_cast<uint8_t>(c.font), c.text), c.width);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextWidthTest,
    testing::Values(TextCase{0, "AB", 15},                // 7 + 1 + 6 + 1
                    TextCase{0, " AB", 0},                // a leading space measures nothing
                    TextCase{0, "", 4},                   // empty: one space without gap
                    TextCase{8, std::string("\x1f"), 5},  // a control mark ends it at once
                    TextCase{0,
                             "AB\x19"
                             "81",
                             15},  // stops at a variable mark
                    TextCase{0, "A B", 7 + 1 + 4 + 1 + 6 + 1},
                    TextCase{0, "\xA0", 1},  // no-break space: gap only
                    TextCase{15, std::string(16, 'W'), (16 * 17) % 256},  // wraps in 8 bits
                    TextCase{12, "HiW", 4 + 1 + 3 + 1 + 4 + 1}));

// All lit LEDs of a frame as (x, y) sign coordinates.
std::vector<std::pair<int, int>> LitPoints(const LedFrame& frame) {
  std::vector<std::pair<int, int>> points;
  for (int row = 0; row < render::kFrameRows; ++row) {
    for (int column = 0; column < render::kFrameColumns; ++column) {
      if (frame.Lit(column, row)) points.emplace_back(column - 31, 32 - row);
    }
  }
  return points;
}

struct AdvanceCase {
  int font;
  int ch;
  int advance;
};

class DrawCharAdvanceTest : public testing::TestWithParam<AdvanceCase> {};

TEST_P(DrawCharAdvanceTest, ReturnsWidthPlusGapCappedAt15) {
  const AdvanceCase& c = GetParam();
  const LedFonts fonts(3);
  LedFrame frame;
  EXPECT_EQ(fonts.DrawChar(frame, -8, 8, static_cast<uint8_t>(c.ch), static_cast<uint8_t>(c.font)),
            c.advance);
}

INSTANTIATE_TEST_SUITE_P(Cases, DrawCharAdvanceTest,
                         testing::Values(AdvanceCase{15, 'W', 15},  // 16 + 1 capped
                                         AdvanceCase{14, 'W', 15}, AdvanceCase{0, 'H', 8},
                                         AdvanceCase{0, ' ', 5}, AdvanceCase{0, 0xA0, 1},
                                         AdvanceCase{4, 'i', 2}, AdvanceCase{12, 'W', 5},
                                         AdvanceCase{0, 0x1F, 0}, AdvanceCase{0, 0, 0}));

TEST(DrawChar, ControlCharactersDrawNothing) {
  const LedFonts fonts(1);
  LedFrame frame;
  for (int ch = 0; ch < 32; ++ch) fonts.DrawChar(frame, 0, 5, static_cast<uint8_t>(ch), 0);
  EXPECT_TRUE(LitPoints(frame).empty());
}

// The 16th column of a 16-wide glyph is drawn at x + 15, where the next
// character starts: the two overlap in that column.
TEST(DrawChar, WidestGlyphOverlapsTheNextCharacter) {
  const LedFonts fonts(3);
  const uint8_t font = 15;
  const uint16_t lastColumn = LedFonts::GlyphColumn(font, 'W', 15);
  ASSERT_NE(lastColumn, 0);
  LedFrame frame;
  const int x = -10;
  const int y = fonts.LineTop(font);
  ASSERT_EQ(fonts.DrawChar(frame, x, y, 'W', font), 15);
  for (int i = 0; i < 16; ++i) {
    const bool expected = (lastColumn & (0x8000u >> i)) != 0;
    EXPECT_EQ(frame.Lit(x + 15 + 31, 32 - (y - i)), expected) << "row " << i;
  }
}

// A character is placed bit for bit: row i of the glyph at y - i, column j at x + j.
TEST(DrawChar, PlacesEveryGlyphPixel) {
  const LedFonts fonts(3);
  for (int font = 0; font < 16; ++font) {
    for (const uint8_t ch : std::vector<uint8_t>{'H', 'a', 'M', 0xC5}) {
      LedFrame frame;
      const int x = -5;
      const int y = 10;
      fonts.DrawChar(frame, x, y, ch, static_cast<uint8_t>(font));
      const render::GlyphBitmap& glyph = (*render::FontInfoOf(font).glyphs)[ch - 32];
      for (int i = 0; i < 16; ++i) {
        for (int j = 0; j < 16; ++j) {
          const bool expected = (glyph[i] & (0x8000u >> j)) != 0;
          ASSERT_EQ(frame.Lit(x + j + 31, 32 - (y - i)), expected)
              << "font " << font << " char " << int(ch) << " row " << i << " col " << j;
        }
      }
    }
  }
}

struct ClipCase {
  int model;
  int x;
  int y;
};

// Whatever falls outside the text window is dropped, and nothing already lit
// is cleared.
class ClipTest : public testing::TestWithParam<ClipCase> {};

TEST_P(ClipTest, KeepsInsideTheTextWindowAndNeverClears) {
  const ClipCase& c = GetParam();
  const int xmin[] = {-17, -23, -27}, xmax[] = {18, 24, 28};
  const int ymin[] = {-4, -7, -11}, ymax[] = {5, 8, 12};
  const int m = c.model - 1;
  const LedFonts fonts(c.model);
  LedFrame frame;
  frame.Fill();
  fonts.DrawChar(frame, c.x, c.y, 'M', 9);
  EXPECT_EQ(LitPoints(frame).size(), 64u * 64u);  // nothing cleared

  LedFrame empty;
  fonts.DrawChar(empty, c.x, c.y, 'M', 9);
  const auto points = LitPoints(empty);
  EXPECT_FALSE(points.empty());
  for (auto [x, y] : points) {
    EXPECT_TRUE(x >= xmin[m] && x <= xmax[m] && y >= ymin[m] && y <= ymax[m]) << x << "," << y;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ClipTest,
                         testing::Values(ClipCase{1, 12, 8},    // right and top cut
                                         ClipCase{1, -22, 0},   // left cut
                                         ClipCase{2, 20, -2},   // right and bottom cut
                                         ClipCase{3, -30, 15},  // left and top cut
                                         ClipCase{3, 24, -5}));

std::vector<std::pair<int, int>> Drawn(const LedFonts& fonts, uint8_t ch, int y) {
  LedFrame frame;
  fonts.DrawChar(frame, 0, y, ch, 4);
  return LitPoints(frame);
}

// The same points moved up by `rows`, keeping those inside model 1's window.
std::vector<std::pair<int, int>> RaisedInModelOne(std::vector<std::pair<int, int>> points,
                                                  int rows) {
  std::vector<std::pair<int, int>> raised;
  for (auto [x, y] : points) {
    if (y + rows >= -4 && y + rows <= 5) raised.emplace_back(x, y + rows);
  }
  return raised;
}

// In the low window of model 1 the descending letters are drawn two rows
// higher than other letters on the same line top; in models 2 and 3 not.
TEST(DescenderLift, OnlyInModelOneAndOnlyForDescendingLetters) {
  const LedFonts model1(1);
  const LedFonts model3(3);
  for (const char c : std::string("gjpqyaAbH")) {
    const auto ch = static_cast<uint8_t>(c);
    const bool descends = std::string("gjpqy").find(c) != std::string::npos;
    EXPECT_EQ(model1.DescenderLift(ch), descends ? 2 : 0) << c;
    EXPECT_EQ(LedFonts(2).DescenderLift(ch), 0) << c;
    EXPECT_EQ(model3.DescenderLift(ch), 0) << c;
    // Model 3's window holds the whole glyph; model 1 shows it shifted.
    const int y = 3;
    EXPECT_EQ(Drawn(model1, ch, y), RaisedInModelOne(Drawn(model3, ch, y), descends ? 2 : 0)) << c;
  }
}

// Revealing a character column by column ends in the same picture as drawing
// it whole (rows 0 to 14), lifted alike.
TEST(ColumnByColumn, BuildsTheSameCharacterAsDrawChar) {
  for (int model = 1; model <= 3; ++model) {
    const LedFonts fonts(model);
    for (int font = 0; font < 16; ++font) {
      for (const char c : std::string("Hgjy%")) {
        const auto ch = static_cast<uint8_t>(c);
        const auto f = static_cast<uint8_t>(font);
        const int y = fonts.LineTop(f);
        LedFrame whole;
        fonts.DrawChar(whole, -6, y, ch, f);
        LedFrame columns;
        render::ColumnCursor cursor;
        uint16_t column = 0;
        int x = -6;
        int count = 0;
        bool done = false;
        while (!done && count < 40) {
          done = LedFonts::NextColumn(cursor, f, ch, column);
          fonts.DrawColumn(columns, column, static_cast<render::Coord>(x++), y, ch);
          ++count;
        }
        EXPECT_EQ(count, LedFonts::GlyphWidth(f, ch) + 1);
        // DrawColumn leaves out row 15 of the cell.
        for (auto [px, py] : LitPoints(whole)) {
          const int row = y + fonts.DescenderLift(ch) - py;
          if (row == 15) whole.Set(px + 31, 32 - py, false);
        }
        EXPECT_EQ(columns, whole) << "model " << model << " font " << font << " char " << c;
      }
    }
  }
}

TEST(ColumnByColumn, WidthFiveWithGapOneTakesSixCallsEndingBlank) {
  const uint8_t font = 0;
  ASSERT_EQ(LedFonts::GlyphWidth(font, 'i'), 5);
  render::ColumnCursor cursor;
  uint16_t column = 0xFFFF;
  for (int k = 0; k < 5; ++k) {
    EXPECT_FALSE(LedFonts::NextColumn(cursor, font, 'i', column)) << k;
    EXPECT_EQ(column, LedFonts::GlyphColumn(font, 'i', k));
    EXPECT_NE(column, 0);  // every column of this i has ink
  }
  EXPECT_TRUE(LedFonts::NextColumn(cursor, font, 'i', column));
  EXPECT_EQ(column, 0);
  // The cursor starts over with the next character.
  EXPECT_FALSE(LedFonts::NextColumn(cursor, font, 'H', column));
  EXPECT_EQ(column, LedFonts::GlyphColumn(font, 'H', 0));
}

TEST(ColumnByColumn, ResetStartsTheCharacterAgain) {
  uint16_t column = 0;
  render::ColumnCursor cursor;
  LedFonts::NextColumn(cursor, 0, 'H', column);
  LedFonts::NextColumn(cursor, 0, 'H', column);
  LedFonts::ResetColumn(cursor);
  LedFonts::NextColumn(cursor, 0, 'H', column);
  EXPECT_EQ(column, LedFonts::GlyphColumn(0, 'H', 0));
}

// The columns of one character, revealed alone.
std::vector<uint16_t> ColumnsAlone(uint8_t font, uint8_t ch) {
  render::ColumnCursor cursor;
  std::vector<uint16_t> columns;
  uint16_t column = 0;
  bool done = false;
  while (!done && columns.size() < 40) {
    done = LedFonts::NextColumn(cursor, font, ch, column);
    columns.push_back(column);
  }
  return columns;
}

// Two reveals in progress at once, call for call, each through its own
// cursor, deliver what each delivers alone: neither moves the other on, nor
// takes the other's width.
TEST(ColumnByColumn, TwoCursorsRevealSideBySideWithoutDisturbingEachOther) {
  struct Pair {
    uint8_t fontA;
    uint8_t chA;
    uint8_t fontB;
    uint8_t chB;
  };
  const Pair pairs[] = {{0, 'i', 0, 'W'}, {15, 'W', 0, 'i'}, {3, 'H', 12, 'g'}, {8, '%', 8, '.'}};
  for (const Pair& p : pairs) {
    const std::vector<uint16_t> aloneA = ColumnsAlone(p.fontA, p.chA);
    const std::vector<uint16_t> aloneB = ColumnsAlone(p.fontB, p.chB);
    ASSERT_NE(aloneA.size(), aloneB.size()) << "widths must differ to show a shared width";
    render::ColumnCursor a;
    render::ColumnCursor b;
    std::vector<uint16_t> seenA;
    std::vector<uint16_t> seenB;
    bool doneA = false;
    bool doneB = false;
    while ((!doneA || !doneB) && seenA.size() < 40 && seenB.size() < 40) {
      uint16_t column = 0;
      if (!doneA) {
        doneA = LedFonts::NextColumn(a, p.fontA, p.chA, column);
        seenA.push_back(column);
      }
      if (!doneB) {
        doneB = LedFonts::NextColumn(b, p.fontB, p.chB, column);
        seenB.push_back(column);
      }
    }
    EXPECT_EQ(seenA, aloneA) << p.chA << " beside " << p.chB;
    EXPECT_EQ(seenB, aloneB) << p.chB << " beside " << p.chA;
  }
}

TEST(GlyphColumn, TopRowIsBit15) {
  // Capital H of Courier: stems in columns 1 and 5 over rows 4-11, serifs in
  // rows 4 and 11 only in column 0.
  EXPECT_EQ(LedFonts::GlyphColumn(0, 'H', 0), (0x8000 >> 4) | (0x8000 >> 11));
  uint16_t stem = 0;
  for (int row = 4; row <= 11; ++row) stem |= static_cast<uint16_t>(0x8000u >> row);
  EXPECT_EQ(LedFonts::GlyphColumn(0, 'H', 1), stem);
  EXPECT_EQ(LedFonts::GlyphColumn(0, 'H', 7), 0);
  EXPECT_EQ(LedFonts::GlyphColumn(0, 0x1F, 0), 0);
  EXPECT_EQ(LedFonts::GlyphColumn(0, 'H', 16), 0);
}

TEST(GlyphMeasures, ControlCharactersAndTheSpace) {
  for (int font = 0; font < 16; ++font) {
    const auto f = static_cast<uint8_t>(font);
    const int space = render::FontInfoOf(f).spaceWidth;
    EXPECT_EQ(LedFonts::GlyphWidth(f, ' '), space);
    EXPECT_EQ(LedFonts::GlyphWidth(f, 0x19), space);
    EXPECT_EQ(LedFonts::GlyphRows(f, ' '), 0);
    EXPECT_EQ(LedFonts::GlyphRows(f, 0x19), 0);
  }
  // Font numbers beyond 15 take the font of their low digit.
  EXPECT_EQ(LedFonts::GlyphWidth(0x10, 'H'), LedFonts::GlyphWidth(0, 'H'));
}

}  // namespace
