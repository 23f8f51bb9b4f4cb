#include <cstdint>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "frame_helpers.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "render/animation_effects.h"
#include "render/effect_table.h"
#include "render/shapes.h"
#include "render/sign_geometry.h"

namespace {

using effects_test::LitCount;
using render::AnimationEffects;
using render::LedFrame;
using render::Shapes;

struct Pacing {
  uint16_t code;
  uint32_t interval;
  bool firstDrawAfterInterval = false;
  bool obeysForce = true;
};

// Every code with a cycle, with its step interval.
const Pacing kPacings[] = {
    {0x88, 80},
    {0x89, 80},
    {0x8A, 80, true},
    {0x8B, 80, true},
    {0x8C, 80},
    {0x8D, 150},
    {0x8E, 80},
    {0x8F, 80},
    {0x90, 80},
    {0x91, 80},
    {0x92, 80},
    {0x93, 80},
    {0x94, 100},
    {0x95, 100},
    {0x96, 100},
    {0x97, 100},
    {0x98, 80},
    {0x99, 80},
    {0x9A, 10},
    {0x9B, 80},
    {0x9C, 80},
    {0x9D, 50},
    {0x9E, 50},
    {0x9F, 20},
    {0xA0, 20},
    {0xA1, 10, false, false},
    {0xA2, 10, false, false},
    {0xA3, 80},
    {0xA4, 80},
    {0xA5, 80},
    {0xA6, 80},
    {0xA7, 80},
    {0xA8, 80},
    {0xA9, 40},
    {0xAA, 40, true},
    {0xAB, 80},
    {0xAC, 80},
    {0xAD, 80},
};
const uint16_t kStillCodes[] = {0x80, 0x81, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87};

// Every player takes this clock explicitly; the process clock stays the
// system's, so a player that read any other clock would fall out of step.
class EffectsTest : public ::testing::Test {
 protected:
  platform::FakeClock clock_{1000};
};

int Play(AnimationEffects& effects, uint16_t code, LedFrame& frame) {
  effects.code = code;
  return render::PlayEffect(effects, frame);
}

TEST_F(EffectsTest, StepGateWithAndWithoutForce) {
  for (const Pacing& p : kPacings) {
    SCOPED_TRACE(p.code);
    AnimationEffects effects(1, clock_);
    LedFrame frame;
    EXPECT_EQ(Play(effects, p.code, frame), p.firstDrawAfterInterval ? 0 : 1);
    EXPECT_EQ(effects.lastCode, p.code);

    clock_.Advance(p.interval - 1);
    const LedFrame before = frame;
    EXPECT_EQ(Play(effects, p.code, frame), 0);
    EXPECT_EQ(frame, before);

    effects.force = true;
    EXPECT_EQ(Play(effects, p.code, frame), p.obeysForce ? 1 : 0);
    EXPECT_EQ(effects.force, !p.obeysForce);
    effects.force = false;

    clock_.Advance(1);
    EXPECT_EQ(Play(effects, p.code, frame), 1);
    clock_.Advance(p.interval - 1);
    EXPECT_EQ(Play(effects, p.code, frame), 0);
    clock_.Advance(1);
    EXPECT_EQ(Play(effects, p.code, frame), 1);
  }
}

TEST_F(EffectsTest, StillPicturesDrawOnEveryCallAndNeverRecordTheCode) {
  for (uint16_t code : kStillCodes) {
    SCOPED_TRACE(code);
    AnimationEffects effects(1, clock_);
    effects.SetPaused(true);
    LedFrame frame;
    for (int call = 0; call < 3; ++call) EXPECT_EQ(Play(effects, code, frame), 1);
    EXPECT_EQ(effects.lastCode, 255);
    LedFrame dark;
    LedFrame lit;
    lit.Fill();
    if (code != 0x80 && code != 0x81) {
      EXPECT_NE(frame, dark);
      EXPECT_NE(frame, lit);
    }
  }
}

TEST_F(EffectsTest, PauseStopsEveryCycleUntilForcedOrResumed) {
  for (const Pacing& p : kPacings) {
    SCOPED_TRACE(p.code);
    AnimationEffects effects(1, clock_);
    LedFrame frame;
    Play(effects, p.code, frame);
    effects.SetPaused(true);
    clock_.Advance(10 * p.interval);
    const LedFrame before = frame;
    EXPECT_EQ(Play(effects, p.code, frame), 0);
    EXPECT_EQ(frame, before);
    effects.force = true;
    EXPECT_EQ(Play(effects, p.code, frame), p.obeysForce ? 1 : 0);
    effects.force = false;
    effects.SetPaused(false);
    EXPECT_EQ(Play(effects, p.code, frame), 1);
  }
}

TEST_F(EffectsTest, ANewCodeWhilePausedStartsItsCycleWithoutDrawing) {
  AnimationEffects effects(1, clock_);
  effects.SetPaused(true);
  LedFrame frame;
  EXPECT_EQ(Play(effects, 0x88, frame), 0);
  EXPECT_EQ(effects.lastCode, 0x88);
  EXPECT_EQ(LitCount(frame), 0);
}

// The frame of RotatingPlus at angle t, drawn directly with the primitives.
LedFrame PlusAt(int angle) {
  const Shapes shapes;
  LedFrame frame;
  shapes.DrawRotatedRectangle(frame, {0, 0}, 8, 24, angle, true, true);
  shapes.DrawRotatedRectangle(frame, {0, 0}, 8, 24, angle + 90, true, true);
  return frame;
}

TEST_F(EffectsTest, RotatingPlusTurnsBackPast365AndBelowZero) {
  // t runs 0, 5, ... 365, then back down to -5, then up again.
  std::vector<int> angles;
  for (int t = 0; t <= 365; t += 5) angles.push_back(t);
  for (int t = 360; t >= -5; t -= 5) angles.push_back(t);
  angles.push_back(0);
  angles.push_back(5);

  AnimationEffects effects(1, clock_);
  LedFrame frame;
  for (size_t step = 0; step < angles.size(); ++step) {
    ASSERT_EQ(Play(effects, 0x88, frame), 1);
    EXPECT_EQ(frame, PlusAt(angles[step])) << "step " << step << " angle " << angles[step];
    clock_.Advance(80);
  }
  // -5 is passed as the 16-bit angle 65531; the corner angles formed from it
  // wrap back, so the turn back below zero is smooth: -5 looks like 355.
  EXPECT_EQ(PlusAt(-5), PlusAt(355));
  EXPECT_NE(PlusAt(-5), PlusAt(0));
}

// The frames of `steps` calls of a fresh player, `stepMs` apart.
std::vector<LedFrame> Frames(uint16_t code, int steps, platform::FakeClock& clock,
                             uint32_t stepMs = 1000) {
  AnimationEffects effects(1, clock);
  LedFrame frame;
  std::vector<LedFrame> frames;
  for (int step = 0; step < steps; ++step) {
    Play(effects, code, frame);
    frames.push_back(frame);
    clock.Advance(stepMs);
  }
  return frames;
}

TEST_F(EffectsTest, InverseVariantIsTheNegativeOfTheNormalOne) {
  const uint16_t pairs[][2] = {{0x88, 0x89}, {0x98, 0x99}, {0x8E, 0x8F}, {0x92, 0x93},
                               {0x94, 0x95}, {0x96, 0x97}, {0x9B, 0x9C}, {0xA4, 0xA5},
                               {0x82, 0x83}, {0x86, 0x87}, {0x84, 0x85}};
  for (const auto& pair : pairs) {
    SCOPED_TRACE(pair[0]);
    const auto lit = Frames(pair[0], 30, clock_);
    auto dark = Frames(pair[1], 30, clock_);
    for (LedFrame& frame : dark) {
      for (uint16_t& word : frame.words) word = static_cast<uint16_t>(~word);
    }
    EXPECT_EQ(lit, dark);
  }
}

// Twinkle reseeds its player's generator at every start, so the dots come
// back alike even after another effect of the same player drew numbers.
TEST_F(EffectsTest, TwinkleRepeatsAtEveryStartAndEmptiesAfterTwelveSeconds) {
  AnimationEffects player(1, clock_);
  LedFrame dots;
  const auto run = [&](uint16_t code, int steps, uint32_t stepMs) {
    std::vector<LedFrame> frames;
    for (int step = 0; step < steps; ++step) {
      Play(player, code, dots);
      frames.push_back(dots);
      clock_.Advance(stepMs);
    }
    return frames;
  };
  const auto first = run(0x9A, 50, 10);
  run(0x8D, 17, 150);  // RandomArms draws from the same generator
  const auto second = run(0x9A, 50, 10);
  EXPECT_EQ(first, second);
  EXPECT_GT(LitCount(first.back()), LitCount(first.front()));

  AnimationEffects effects(1, clock_);
  LedFrame frame;
  int litAtTwelveSeconds = 0;
  for (uint32_t ms = 0; ms <= 24000; ms += 10) {
    Play(effects, 0x9A, frame);
    if (ms == 12000) litAtTwelveSeconds = LitCount(frame);
    clock_.Advance(10);
  }
  EXPECT_GT(litAtTwelveSeconds, 3000);
  EXPECT_LT(LitCount(frame), 300);
}

TEST_F(EffectsTest, RandomArmsDrawsTwoSquaresOfSideFifteen) {
  for (int model = 1; model <= 3; ++model) {
    SCOPED_TRACE(model);
    const Shapes shapes(model);
    const int pairs[4][2] = {{2, 3}, {3, 4}, {4, 5}, {5, 2}};
    std::vector<LedFrame> candidates;
    for (const auto& pair : pairs) {
      LedFrame expected;
      for (int square : pair) {
        shapes.DrawRotatedRectangle(expected, shapes.Window(square).Centre(), 15, 15, 0, true,
                                    true);
      }
      candidates.push_back(expected);
    }
    AnimationEffects effects(model, clock_);
    LedFrame frame;
    std::set<size_t> seen;
    for (int step = 0; step < 40; ++step) {
      ASSERT_EQ(Play(effects, 0x8D, frame), 1);
      size_t match = candidates.size();
      for (size_t i = 0; i < candidates.size(); ++i) {
        if (frame == candidates[i]) match = i;
      }
      ASSERT_LT(match, candidates.size()) << "step " << step;
      seen.insert(match);
      clock_.Advance(150);
    }
    EXPECT_EQ(seen.size(), 4u);
  }
}

// Two players of the same effect, side by side on one clock: the second
// starts later, and is later switched to an effect that draws random numbers
// and back (which starts its cycle again and, for Twinkle, reseeds its
// generator). Still the first draws exactly what it draws alone, and the
// second, until it is switched, what a lone player started with it draws.
TEST_F(EffectsTest, EachPlayerKeepsItsOwnCycle) {
  constexpr int kSteps = 60;
  constexpr int kSecondStarts = 10;
  constexpr int kSecondSwitches = 30;
  for (const Pacing& p : kPacings) {
    SCOPED_TRACE(p.code);
    const uint32_t start = clock_.Milliseconds();
    const std::vector<LedFrame> alone = Frames(p.code, kSteps, clock_, p.interval);
    clock_.Set(start);
    AnimationEffects first(1, clock_);
    AnimationEffects second(1, clock_);
    const uint16_t otherRandomEffect = p.code == 0x8D ? 0x9A : 0x8D;
    LedFrame a;
    LedFrame b;
    size_t firstDiffers = 0;
    size_t secondDiffers = 0;
    for (int step = 0; step < kSteps; ++step) {
      Play(first, p.code, a);
      firstDiffers += a != alone[step];
      if (step == kSecondSwitches) Play(second, otherRandomEffect, b);
      if (step >= kSecondStarts) Play(second, p.code, b);
      if (step >= kSecondStarts && step < kSecondSwitches) {
        secondDiffers += b != alone[step - kSecondStarts];
      }
      clock_.Advance(p.interval);
    }
    EXPECT_EQ(firstDiffers, 0u);
    EXPECT_EQ(secondDiffers, 0u);
  }
}

// A thumbnail on a clock of its own: time passing on another player's clock
// never makes it step, and its own clock alone paces it.
TEST_F(EffectsTest, EachPlayerIsPacedByItsOwnClock) {
  for (const Pacing& p : kPacings) {
    SCOPED_TRACE(p.code);
    platform::FakeClock otherClock(50);
    AnimationEffects mine(1, clock_);
    AnimationEffects other(1, otherClock);
    LedFrame a;
    LedFrame b;
    Play(mine, p.code, a);
    const LedFrame held = a;
    int otherDraws = 0;
    for (int call = 0; call < 5; ++call) {
      otherClock.Advance(p.interval);
      otherDraws += Play(other, p.code, b);
      EXPECT_EQ(Play(mine, p.code, a), 0);
    }
    EXPECT_EQ(a, held);
    EXPECT_GE(otherDraws, 4);
    clock_.Advance(p.interval);
    EXPECT_EQ(Play(mine, p.code, a), 1);
  }
}

struct Called {
  int result;
  LedFrame frame;
  friend bool operator==(const Called&, const Called&) = default;
};

// What a player started at `startMs` answers and draws on calls `stepMs`
// apart for `durationMs`.
std::vector<Called> CallsFrom(uint32_t startMs, uint16_t code, uint32_t durationMs,
                              uint32_t stepMs) {
  platform::FakeClock clock(startMs);
  AnimationEffects effects(1, clock);
  LedFrame frame;
  std::vector<Called> calls;
  for (uint32_t elapsed = 0; elapsed < durationMs; elapsed += stepMs) {
    clock.Set(startMs + elapsed);
    const int result = Play(effects, code, frame);
    calls.push_back({result, frame});
  }
  return calls;
}

// The clock wraps at 2^32; a player whose clock wraps while it plays keeps
// its pace and its pictures, including Twinkle's twelve-second phases.
TEST_F(EffectsTest, PlayingAcrossTheClockWrapChangesNothing) {
  for (const uint32_t beforeWrap : {1u, 37u, 100u}) {
    for (const Pacing& p : kPacings) {
      SCOPED_TRACE(testing::Message() << "code " << p.code << ", " << beforeWrap << " ms to wrap");
      const uint32_t start = 0u - beforeWrap;
      EXPECT_EQ(CallsFrom(start, p.code, 4 * p.interval + 100, 1),
                CallsFrom(0, p.code, 4 * p.interval + 100, 1));
    }
  }
  const uint32_t nearPhaseFlip = 0u - 12005u;
  EXPECT_EQ(CallsFrom(nearPhaseFlip, 0x9A, 26000, 10), CallsFrom(0, 0x9A, 26000, 10));
}

TEST_F(EffectsTest, CodesWithoutAnEffectLeaveTheFrameAlone) {
  for (uint16_t code : {0x7F, 0xAE, 0xAF, 0x40, 0x50}) {
    AnimationEffects effects(1, clock_);
    LedFrame frame;
    frame.words[7] = 0x1234;
    const LedFrame before = frame;
    EXPECT_EQ(Play(effects, static_cast<uint16_t>(code), frame), 0) << code;
    EXPECT_EQ(frame, before);
    EXPECT_EQ(render::FindEffect(static_cast<uint16_t>(code)), nullptr);
  }
  for (uint16_t code = render::kFirstEffectCode; code <= render::kLastEffectCode; ++code) {
    ASSERT_NE(render::FindEffect(code), nullptr);
    EXPECT_EQ(render::FindEffect(code)->code, code);
  }
}

// Whether some LED that the model has is lit, and whether some is dark.
struct Visible {
  bool lit = false;
  bool dark = false;
};

Visible SeenOnSign(const LedFrame& frame, int model) {
  const render::SignGeometry* geometry = render::GeometryOfModel(model);
  Visible seen;
  for (int row = 0; row < render::kFrameRows; ++row) {
    for (int column = 0; column < render::kFrameColumns; ++column) {
      if (!geometry->HasLed(column, row)) continue;
      (frame.Lit(column, row) ? seen.lit : seen.dark) = true;
    }
  }
  return seen;
}

TEST_F(EffectsTest, EveryEffectPlaysAMinuteInEveryModel) {
  constexpr uint32_t kMinute = 60000;
  for (int model = 1; model <= 3; ++model) {
    for (uint16_t code = render::kFirstEffectCode; code <= render::kLastEffectCode; ++code) {
      SCOPED_TRACE(testing::Message() << "model " << model << " code " << std::hex << code);
      AnimationEffects effects(model, clock_);
      effects.code = code;
      LedFrame frame;
      LedFrame previous;
      Visible ever;
      std::set<std::vector<uint16_t>> pictures;
      int draws = 0;
      for (uint32_t ms = 0; ms < kMinute; ++ms) {
        clock_.Set(ms);
        const int drew = render::PlayEffect(effects, frame);
        ASSERT_TRUE(drew == 0 || drew == 1);
        draws += drew;
        if (drew == 0 || (draws > 1 && frame == previous)) continue;
        previous = frame;
        const Visible seen = SeenOnSign(frame, model);
        ever.lit = ever.lit || seen.lit;
        ever.dark = ever.dark || seen.dark;
        if (pictures.size() < 3) pictures.insert({frame.words.begin(), frame.words.end()});
      }
      EXPECT_TRUE(ever.lit || code == 0x80);
      EXPECT_TRUE(ever.dark || code == 0x81);
      const bool still = code <= 0x87;
      EXPECT_EQ(pictures.size() > 1, !still) << "a cycle must move, a still picture must not";
      for (const Pacing& p : kPacings) {
        if (p.code != code) continue;
        const int expected = static_cast<int>((kMinute + p.interval - 1) / p.interval);
        EXPECT_EQ(draws, p.firstDrawAfterInterval ? expected - 1 : expected);
      }
      EXPECT_TRUE(!still || draws == static_cast<int>(kMinute));
    }
  }
}

}  // namespace
