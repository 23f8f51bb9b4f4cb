#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "render/led_fonts.h"
#include "render/text_tokens.h"
#include "text_player.h"

namespace {

using render::TextState;
using texts_test::TextPlayer;

// The word as ShowWords draws it: centred at x = -(width / 2).
render::LedFrame CentredWord(const std::string& word, int model) {
  TextPlayer player(0x41, model);
  player.CallAt(0, word);
  return player.frame;
}

// Plays until the first word is complete and being held; returns every frame
// drawn on the way, the last one being the held word.
std::vector<render::LedFrame> FramesOfFirstWord(TextPlayer& player, const std::string& text) {
  std::vector<render::LedFrame> frames;
  uint32_t t = 0;
  player.CallAt(t, text);
  frames.push_back(player.frame);
  while (player.texts.State() == TextState::kMoving && t < 60000) {
    if (player.CallAt(++t, text) == render::kTextDrawn) frames.push_back(player.frame);
  }
  return frames;
}

// Where each word movement leaves the word while it is held, relative to the
// centred word: shifted one column right, centred, or gone.
TEST(WordMovements, HoldTheWordWhereTheirMovementEnds) {
  enum class Held { kCentred, kOneRight, kGone };
  struct Case {
    uint16_t code;
    Held held;
  };
  const std::vector<Case> cases = {
      {0x42, Held::kGone},    {0x43, Held::kGone},     {0x44, Held::kGone},
      {0x45, Held::kGone},    {0x46, Held::kOneRight}, {0x48, Held::kCentred},
      {0x49, Held::kGone},    {0x4B, Held::kCentred},  {0x4C, Held::kOneRight},
      {0x4E, Held::kCentred}, {0x4F, Held::kCentred},
  };
  const std::string word = "HELLO";
  for (const int model : {1, 2, 3}) {
    const render::LedFrame centred = CentredWord(word, model);
    for (const Case& c : cases) {
      TextPlayer player(c.code, model);
      const render::SignWindow& window = player.shapes.TextWindow();
      const std::vector<render::LedFrame> frames = FramesOfFirstWord(player, word + " more");
      ASSERT_EQ(player.texts.State(), TextState::kTokenShown) << std::hex << c.code;
      if (c.held == Held::kGone) {
        EXPECT_EQ(texts_test::LitInWindow(frames.back(), window), 0) << std::hex << c.code;
      } else {
        // FlyInLetters places the word from -(w / 2) + 1, OpenWordFromCentre
        // ends it p + 1 = w / 2 + 1 columns right of the centre.
        const int width = render::LedFonts::TextWidth(0, word);
        const int dx = c.held == Held::kCentred ? 0 : c.code == 0x4C ? 1 : 1 - width % 2;
        EXPECT_EQ(frames.back(), texts_test::ShiftedInWindow(centred, window, dx))
            << std::hex << c.code << " model " << model;
      }
      // The word was on view, whole, at some step of its way.
      bool whole = false;
      for (const render::LedFrame& f : frames) {
        for (const int dx : {0, 1})
          whole = whole || f == texts_test::ShiftedInWindow(centred, window, dx);
      }
      if (c.code != 0x42 && c.code != 0x43 && c.code != 0x44 && c.code != 0x45) {
        EXPECT_TRUE(whole) << std::hex << c.code;
      }
    }
  }
}

// The covering movements only ever show parts of the word before it stands
// whole.
TEST(WordMovements, RevealingMovementsShowOnlyPartsOfTheWordOnTheWay) {
  const std::string word = "WIDE";
  for (const uint16_t code : {0x48, 0x4B, 0x4E}) {
    for (const int model : {1, 2, 3}) {
      const render::LedFrame centred = CentredWord(word, model);
      TextPlayer player(code, model);
      const std::vector<render::LedFrame> frames = FramesOfFirstWord(player, word);
      ASSERT_GT(frames.size(), 2u);
      for (const render::LedFrame& f : frames) EXPECT_TRUE(texts_test::IsSubset(f, centred));
      EXPECT_NE(frames.front(), centred) << std::hex << code << " model " << model;
    }
  }
}

// The word grows out of the centre column equally to both sides: two steps
// a call widen it by two columns on each side until it fills the window.
TEST(WordMovements, OpenWordFromCentreGrowsOutOfTheCentreColumns) {
  TextPlayer player(0x46);
  const render::SignWindow& window = player.shapes.TextWindow();
  const std::string text = "MMMMMMMM";
  player.CallAt(0, text);
  int previousLeft = texts_test::LeftmostLitX(player.frame, window);
  EXPECT_EQ(previousLeft, 0);
  for (uint32_t t = 7; t < 56; t += 7) {
    player.CallAt(t, text);
    const int left = texts_test::LeftmostLitX(player.frame, window);
    const int right = texts_test::RightmostLitX(player.frame, window);
    EXPECT_LE(std::abs(left + right), 1) << t;
    EXPECT_EQ(left, previousLeft - 2) << t;
    previousLeft = left;
  }
}

// Bars two rows high: those on rows 0-1, 4-5, 8-9 retract first, those on
// rows 2-3, 6-7 once the first have gone. (An empty text shows the bars
// alone.)
TEST(WordMovements, StripesCoverTheWordWithBarsThatRetractToTheRight) {
  struct Case {
    uint32_t laterSteps;  // steps after the start step
    int firstBarsFrom;    // leftmost lit column of rows 0-1, 4-5, 8-9 (-1: none lit)
    int secondBarsFrom;   // the same for rows 2-3, 6-7
  };
  const std::vector<Case> cases = {{0, 0, 0},   {20, 20, 0},  {35, 35, 0}, {36, -1, 0},
                                   {37, -1, 1}, {71, -1, 35}, {72, -1, -1}};
  for (const Case& c : cases) {
    TextPlayer player(0x4F);
    const render::SignWindow& window = player.shapes.TextWindow();
    player.CallAt(0, "");
    if (c.laterSteps > 0) player.CallAt(7 * (c.laterSteps - 1), "");
    for (int d = 0; d < 10; ++d) {
      const int y = window.ymin + d;
      const int expected = (d % 4 < 2) ? c.firstBarsFrom : c.secondBarsFrom;
      int from = -1;
      for (int x = window.xmax; x >= window.xmin; --x) {
        if (!player.frame.Lit(render::ColumnOfX(x), render::RowOfY(y))) break;
        from = x - window.xmin;
      }
      EXPECT_EQ(from, expected) << c.laterSteps << " row " << d;
      if (expected >= 0) {
        EXPECT_EQ(texts_test::RightmostLitX(player.frame, window), window.xmax);
      }
    }
  }
}

TEST(WordMovements, GapThroughWordLeavesOutOneLetterAtATime) {
  const std::string word = "ABCD";
  const render::LedFrame whole = CentredWord(word, 1);
  TextPlayer player(0x4D);
  const render::SignWindow& window = player.shapes.TextWindow();
  std::vector<render::LedFrame> seen;
  for (uint32_t t = 0; t < 1900; ++t) {
    if (player.CallAt(t, word) != render::kTextDrawn) continue;
    if (std::find(seen.begin(), seen.end(), player.frame) == seen.end())
      seen.push_back(player.frame);
    EXPECT_TRUE(texts_test::IsSubset(player.frame, whole));
  }
  // Four frames each missing one letter, and the whole word.
  EXPECT_EQ(seen.size(), word.size() + 1);
  EXPECT_NE(std::find(seen.begin(), seen.end(), whole), seen.end());
  EXPECT_GT(texts_test::LitInWindow(whole, window), 0);
}

TEST(WordMovements, FlyInLettersBringsTheLettersOneAfterTheOther) {
  TextPlayer player(0x4C);
  const render::SignWindow& window = player.shapes.TextWindow();
  player.CallAt(0, "ABC");
  // The first letter starts beyond the right edge and flies left.
  EXPECT_EQ(texts_test::LitInWindow(player.frame, window), 0);
  int previousRight = window.xmax + 1;
  for (uint32_t t = 7; t < 70; t += 7) {
    player.CallAt(t, "ABC");
    const int right = texts_test::RightmostLitX(player.frame, window);
    EXPECT_LE(right, previousRight);
    previousRight = right;
  }
  EXPECT_LT(previousRight, window.xmax);
}

TEST(ScrollText, StartsWithARunOfSpacesThatFitsTheWindow) {
  struct Case {
    int model;
    uint8_t font;
    size_t spaces;
  };
  // span / (space width + gap) + 4, at most 15.
  const std::vector<Case> cases = {{1, 0, 11}, {2, 0, 13}, {3, 0, 15}, {1, 1, 9}, {3, 1, 13}};
  for (const Case& c : cases) {
    TextPlayer player(0x40, c.model, 1, c.font);
    player.CallAt(0, "FIRST second");
    EXPECT_EQ(player.texts.Line(), std::string(c.spaces, ' ') + "FIRST ") << c.model;
  }
}

// The line moves one column left per step, whatever character leaves the
// line at its left end; it finishes once it has gone, leaving the window
// dark.
TEST(ScrollText, ScrollsSmoothlyAndFinishesWhenTheTextHasLeft) {
  for (const uint8_t font : {0, 6, 12, 15}) {
    TextPlayer player(0x40, 1, 1, font);
    const render::SignWindow& window = player.shapes.TextWindow();
    const std::string text =
        "Wide Www iii 23\xBA"
        "C";
    player.CallAt(0, text);
    bool shown = false;
    uint8_t result = render::kTextDrawn;
    uint32_t t = 0;
    while (result != render::kTextFinished && t < 60000) {
      const render::LedFrame before = player.frame;
      t += 7;
      result = player.CallAt(t, text);  // two steps a call
      shown = shown || texts_test::LitInWindow(player.frame, window) > 0;
      if (result != render::kTextDrawn) continue;
      const render::LedFrame moved = texts_test::ShiftedInWindow(before, window, -2);
      for (int x = window.xmin; x <= window.xmax - 17; ++x) {
        for (int y = window.ymin; y <= window.ymax; ++y) {
          const int column = render::ColumnOfX(x);
          const int row = render::RowOfY(y);
          ASSERT_EQ(player.frame.Lit(column, row), moved.Lit(column, row))
              << "font " << int(font) << " at " << t << " x " << x;
        }
      }
    }
    EXPECT_TRUE(shown);
    EXPECT_EQ(result, render::kTextFinished);
    EXPECT_EQ(texts_test::LitInWindow(player.frame, window), 0);
  }
}

// However narrow its characters, the line never outgrows its buffer, and the
// text still scrolls to its end.
TEST(ScrollText, ALineOfNarrowCharactersStaysWithinItsBuffer) {
  std::string text(300, '\xA0');
  text.append(" ").append(120, 'i').append(" end");
  for (const int model : {1, 3}) {
    TextPlayer player(0x40, model);
    uint8_t result = render::kTextDrawn;
    uint32_t t = 0;
    size_t longest = 0;
    while (result != render::kTextFinished && t < 600000) {
      result = player.CallAt(t, text);
      longest = std::max(longest, player.texts.Line().size());
      t += 7;
    }
    EXPECT_EQ(result, render::kTextFinished);
    EXPECT_LT(longest, render::kLineCapacity);
    EXPECT_GT(longest, 60u);
  }
}

TEST(WordMovements, AWordOfFortyFiveLettersIsShownAsThreeTokens) {
  const std::string text = std::string(45, 'x');
  TextPlayer player(0x41);
  std::vector<size_t> lengths;
  uint8_t result = player.CallAt(0, text);
  lengths.push_back(player.texts.Line().size());
  for (uint32_t t = 200; result != render::kTextFinished && t < 5000; t += 200) {
    result = player.CallAt(t, text);
    if (result == render::kTextDrawn) lengths.push_back(player.texts.Line().size());
  }
  EXPECT_EQ(lengths, (std::vector<size_t>{20, 20, 5}));
}

TEST(WordMovements, ATextWithVariablesShowsTheirValues) {
  TextPlayer player(0x41);
  const std::string text =
      "Now \x19"
      "81";
  player.CallAt(0, text);
  player.CallAt(200, text);
  EXPECT_EQ(player.texts.Line(),
            "23\xBA"
            "C");
}

// Every movement, in every font and model, plays a long text holding
// variables, long words, narrow and unusual characters to its end, then
// starts it again.
TEST(AllMovements, PlayALongTextToItsEndInEveryFontAndModel) {
  const std::string text =
      "Open \x19"
      "81 at \x19"
      "90 on \x19"
      "A8 WWWWWWWWWWWWWWWWWWWWWWWWWWW \xA0\xA0 a\tb "
      "\x19"
      "87\x19"
      "ZZ end.";
  for (const render::TextMovementRow& row : render::TextMovementRows()) {
    if (row.code == 0x47 || row.code == 0x4A) continue;
    for (int model = 1; model <= 3; ++model) {
      for (uint8_t font = 0; font < 16; ++font) {
        TextPlayer player(row.code, model, 1, font);
        uint8_t result = render::kTextUnchanged;
        uint32_t t = 0;
        while (result != render::kTextFinished && t < 200000) {
          result = player.CallAt(t, text);
          ASSERT_LT(player.texts.Line().size(), render::kLineCapacity);
          t += 23;
        }
        ASSERT_EQ(result, render::kTextFinished)
            << row.name << " model " << model << " font " << int(font);
        EXPECT_EQ(player.CallAt(t, text), render::kTextDrawn) << row.name;  // starts again
      }
    }
  }
}

}  // namespace
