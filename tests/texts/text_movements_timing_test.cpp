#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/led_fonts.h"
#include "text_player.h"

namespace {

using render::TextState;
using texts_test::TextPlayer;

// A run of steps comes due every 7 ms (speed 1); a late call catches up on
// the steps it missed: (elapsed / 7) + 1 of them. The word slides one column
// per step, so its right edge tells the steps taken.
TEST(TextPacing, ALateCallRunsOneStepPerIntervalElapsedPlusOne) {
  struct Case {
    uint32_t late;
    int steps;
  };
  const std::vector<Case> cases = {{7, 2}, {13, 2}, {14, 3}, {15, 3}, {21, 4}};
  for (const Case& c : cases) {
    TextPlayer player(0x43);
    const std::string word = "HI";
    const int width = render::LedFonts(1).TextWidth(0, word);
    ASSERT_EQ(player.CallAt(0, word), render::kTextDrawn);
    // Catch up to the step that puts the word six columns into the window.
    const uint32_t settled = 7 * static_cast<uint32_t>(width + 5);
    ASSERT_EQ(player.CallAt(settled, word), render::kTextDrawn);
    const render::SignWindow& window = player.shapes.TextWindow();
    const int before = texts_test::RightmostLitX(player.frame, window);
    const render::LedFrame held = player.frame;
    EXPECT_EQ(player.CallAt(settled + 6, word), render::kTextUnchanged);
    EXPECT_EQ(player.frame, held);
    ASSERT_EQ(player.CallAt(settled + c.late, word), render::kTextDrawn);
    EXPECT_EQ(texts_test::RightmostLitX(player.frame, window) - before, c.steps) << c.late;
  }
}

// Model 1, font 0: a word 20 columns wide slides 20 + 35 + 2 = 57 steps
// before it is held; the start call is the first of them.
TEST(TextPacing, SlideWordRightNeedsFiftySevenStepsBeforeItsHold) {
  const std::string word = "Hii";
  ASSERT_EQ(render::LedFonts(1).TextWidth(0, word), 20);
  for (const uint32_t laterSteps : {56u, 57u}) {
    TextPlayer player(0x43);
    player.CallAt(0, word + " next");
    player.CallAt(7 * (laterSteps - 1), word + " next");
    const TextState expected = laterSteps + 1 > 57 ? TextState::kTokenShown : TextState::kMoving;
    EXPECT_EQ(player.texts.State(), expected) << laterSteps;
    if (expected == TextState::kTokenShown) {
      EXPECT_EQ(texts_test::LitInWindow(player.frame, player.shapes.TextWindow()), 0);
    }
  }
}

// Font 0 (11 rows) in model 1 (10 rows): 9 + 22 = 31 steps a word, in both
// directions; the word crosses the window and leaves it dark.
TEST(TextPacing, MoveWordVerticallyCompletesAWordInThirtyOneSteps) {
  for (const uint16_t code : {0x44, 0x45}) {
    for (const uint32_t steps : {30u, 31u}) {
      TextPlayer player(code);
      const std::string text = "WORD two";
      player.CallAt(0, text);
      player.CallAt(7 * (steps - 2), text);
      EXPECT_EQ(player.texts.State(), steps >= 31 ? TextState::kTokenShown : TextState::kMoving)
          << code << " " << steps;
    }
    TextPlayer player(code);
    bool seen = false;
    for (uint32_t t = 0; player.texts.State() != TextState::kTokenShown && t < 1000; t += 7) {
      player.CallAt(t, "WORD two");
      seen = seen || texts_test::LitInWindow(player.frame, player.shapes.TextWindow()) > 0;
    }
    EXPECT_TRUE(seen);
    EXPECT_EQ(texts_test::LitInWindow(player.frame, player.shapes.TextWindow()), 0);
  }
}

// Steps, holds and the end hold of each word movement, in ms per unit of
// speed (a fixed end hold in ms where noted), played at speed 3 on a single
// word with a call every millisecond.
TEST(TextPacing, EachWordMovementKeepsItsStepHoldAndEndTimes) {
  struct Case {
    uint16_t code;
    uint32_t step;
    uint32_t hold;  // 0: the word ends the text without a hold of its own
    uint32_t end;
    bool fixedEnd;
  };
  const std::vector<Case> cases = {
      {0x42, 7, 100, 50, false},   {0x43, 7, 100, 200, false}, {0x44, 7, 0, 200, false},
      {0x45, 7, 0, 200, false},    {0x46, 7, 100, 2000, true}, {0x48, 30, 200, 200, false},
      {0x49, 10, 100, 200, false}, {0x4B, 7, 200, 200, false}, {0x4C, 7, 0, 600, false},
      {0x4E, 25, 200, 200, false}, {0x4F, 7, 200, 200, false},
  };
  constexpr uint8_t kSpeed = 3;
  for (const Case& c : cases) {
    TextPlayer player(c.code, 1, kSpeed);
    const std::string word = "Ab";
    player.CallAt(0, word);
    EXPECT_EQ(player.CallAt(c.step * kSpeed - 1, word), render::kTextUnchanged) << c.code;
    EXPECT_EQ(player.CallAt(c.step * kSpeed, word), render::kTextDrawn) << c.code;
    uint32_t t = c.step * kSpeed;
    while (player.texts.State() == TextState::kMoving && t < 100000) player.CallAt(++t, word);
    const uint32_t completed = t;
    uint8_t result = render::kTextUnchanged;
    while (result != render::kTextFinished && t < 100000) result = player.CallAt(++t, word);
    const uint32_t end = c.fixedEnd ? c.end : c.end * kSpeed;
    EXPECT_EQ(t - completed, c.hold * kSpeed + end) << std::hex << c.code;
  }
}

TEST(TextPacing, ShowWordsHoldsEachWordTwoHundredMsPerSpeedUnit) {
  for (const uint8_t speed : {1, 10}) {
    TextPlayer player(0x41, 1, speed);
    const uint32_t hold = 200u * speed;
    const std::string text = "ONE TWO";
    EXPECT_EQ(player.CallAt(0, text), render::kTextDrawn);
    EXPECT_EQ(player.texts.Line(), "ONE");
    const int oneLit = texts_test::LitInWindow(player.frame, player.shapes.TextWindow());
    EXPECT_GT(oneLit, 0);
    EXPECT_EQ(player.CallAt(hold - 1, text), render::kTextUnchanged);
    EXPECT_EQ(player.CallAt(hold, text), render::kTextDrawn);
    EXPECT_EQ(player.texts.Line(), "TWO");
    EXPECT_EQ(player.CallAt(2 * hold - 1, text), render::kTextUnchanged);
    EXPECT_EQ(player.CallAt(2 * hold, text), render::kTextFinished);
    EXPECT_EQ(player.CallAt(2 * hold + 1, text), render::kTextDrawn);  // plays again
    EXPECT_EQ(player.texts.Line(), "ONE");
  }
}

TEST(TextPacing, APauseDarkensOnlyTheTextWindowForItsSeconds) {
  for (const int model : {1, 3}) {
    TextPlayer player(0x50, model, 5);
    player.frame.Fill();
    const render::SignWindow& window = player.shapes.TextWindow();
    const int outside = texts_test::LitOutsideWindow(player.frame, window);
    EXPECT_EQ(player.CallAt(0, ""), render::kTextDrawn);
    EXPECT_EQ(texts_test::LitInWindow(player.frame, window), 0);
    EXPECT_EQ(texts_test::LitOutsideWindow(player.frame, window), outside);
    for (const uint32_t t : {1u, 2500u, 4999u})
      EXPECT_EQ(player.CallAt(t, ""), render::kTextUnchanged);
    EXPECT_EQ(player.CallAt(5000, ""), render::kTextFinished);
    EXPECT_EQ(texts_test::LitOutsideWindow(player.frame, window), outside);
  }
}

TEST(TextPacing, GapThroughWordGivesEachWordTwoSeconds) {
  TextPlayer player(0x4D, 1, 2);
  const std::string text = "AB CD";
  player.CallAt(0, text);
  EXPECT_EQ(player.texts.Line(), "AB");
  uint32_t t = 0;
  while (player.texts.Line() == "AB" && t < 10000) player.CallAt(++t, text);
  EXPECT_EQ(player.texts.Line(), "CD");
  // Steps every 80 ms: the change comes with the first step 2 s after the start.
  EXPECT_EQ(t, 2000u);
  uint8_t result = render::kTextUnchanged;
  while (result != render::kTextFinished && t < 10000) result = player.CallAt(++t, text);
  EXPECT_EQ(t, 4000u);
}

TEST(TextPacing, CodesWithoutAMovementNeverDrawNorFinish) {
  for (const uint16_t code : {0x47, 0x4A}) {
    TextPlayer player(code);
    for (uint32_t t = 0; t < 20000; t += 50) {
      ASSERT_EQ(player.CallAt(t, "SOME TEXT"), render::kTextUnchanged);
    }
    EXPECT_EQ(player.frame, render::LedFrame{});
  }
}

// A paused item stands still however long the pause lasts, and then goes on
// exactly as if the pause had not been: a player paused for 3 s matches one
// that was never paused, frame for frame.
struct Played {
  uint8_t result;
  render::LedFrame frame;
  friend bool operator==(const Played&, const Played&) = default;
};

std::vector<Played> PlayWithPause(uint16_t code, uint32_t pauseAt, uint32_t pauseFor,
                                  bool* stoodStill) {
  const std::string text = "Pause me, please";
  TextPlayer player(code, 1, 2);
  for (uint32_t t = 0; t <= pauseAt; ++t) player.CallAt(t, text);
  player.texts.SetPaused(pauseFor > 0);
  const render::LedFrame held = player.frame;
  *stoodStill = true;
  for (uint32_t t = pauseAt + 1; t <= pauseAt + pauseFor; ++t) {
    *stoodStill = *stoodStill && player.CallAt(t, text) == render::kTextUnchanged;
  }
  *stoodStill = *stoodStill && player.frame == held;
  player.texts.SetPaused(false);
  std::vector<Played> after;
  for (uint32_t t = pauseAt + 1; t <= pauseAt + 3000; ++t) {
    const uint8_t result = player.CallAt(t + pauseFor, text);
    after.push_back({result, player.frame});
  }
  return after;
}

// What a player started at `startMs` answers and draws on a call every
// millisecond for `durationMs`.
std::vector<Played> PlayFrom(uint16_t code, uint32_t startMs, uint32_t durationMs) {
  const std::string text = "Wrap me round";
  TextPlayer player(code, 1, 2);
  std::vector<Played> played;
  for (uint32_t t = 0; t < durationMs; ++t) {
    const uint8_t result = player.CallAt(startMs + t, text);
    played.push_back({result, player.frame});
  }
  return played;
}

// The clock wraps at 2^32; a movement whose clock wraps while it plays keeps
// its pace, its holds and its end.
TEST(TextPacing, PlayingAcrossTheClockWrapChangesNothing) {
  for (const render::TextMovementRow& row : render::TextMovementRows()) {
    if (row.code == 0x48) continue;  // its dots are seeded from the clock
    for (const uint32_t beforeWrap : {1u, 700u}) {
      EXPECT_EQ(PlayFrom(row.code, 0u - beforeWrap, 4000), PlayFrom(row.code, 0, 4000))
          << row.name << ", " << beforeWrap << " ms to the wrap";
    }
  }
}

TEST(TextPacing, PauseAndResumeContinueWhereTheMovementStood) {
  for (const render::TextMovementRow& row : render::TextMovementRows()) {
    if (row.code == 0x48) continue;  // its dots are seeded from the clock
    bool stoodStill = false;
    const std::vector<Played> control = PlayWithPause(row.code, 700, 0, &stoodStill);
    const std::vector<Played> paused = PlayWithPause(row.code, 700, 3000, &stoodStill);
    EXPECT_TRUE(stoodStill) << row.name;
    ASSERT_EQ(paused.size(), control.size());
    for (size_t i = 0; i < paused.size(); ++i) {
      ASSERT_EQ(paused[i], control[i]) << row.name << " " << i << " ms after the resume";
    }
  }
}

}  // namespace
