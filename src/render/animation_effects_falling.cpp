// The effects of AnimationEffects that fall, rain, scatter or stand in the arms.
#include "render/animation_effects.h"

namespace render {
namespace {

// Shift runs 0, 1, ..., 60, then back down to 0 and up again. Advance tests the limits before it
// steps, so 60 and 0 are each drawn once per turn.
constexpr BouncingCounter kSixtyRowsAndBack{0, 1, 60, 0};
// Twinkle swaps between lighting and clearing dots once more than this many milliseconds have
// passed since the phase began.
constexpr uint32_t kTwinklePhaseMs = 12000;
constexpr int kTwinkleDotsPerStep = 20;

}  // namespace

// The start call resets only the counter passed in, so FallingPluses, Rain and FallingZigzags each
// keep their own position. Drawing before Advance makes the first picture after a start use shift
// 0.
int AnimationEffects::FallingGrid(LedFrame& frame, BouncingCounter& t, const EffectBitmap& bitmap,
                                  int rowPitch, int columnPitch, bool normal) {
  if (!Begin({80}, [&] { t = kSixtyRowsAndBack; })) return 0;
  Background(frame, normal);
  DrawGrid(frame, bitmap, rowPitch, columnPitch, t.value, normal);
  t.Advance();
  return 1;
}

int AnimationEffects::FallingPluses(LedFrame& frame, bool normal) {
  return FallingGrid(frame, cycles_.fallingPluses, kSmallPlusBitmap, 8, 8, normal);
}

int AnimationEffects::Rain(LedFrame& frame, bool normal) {
  return FallingGrid(frame, cycles_.rain, kChevronBitmap, 8, 5, normal);
}

int AnimationEffects::FallingZigzags(LedFrame& frame, const EffectBitmap& zigzag) {
  return FallingGrid(frame, cycles_.fallingZigzags, zigzag, 9, 5, true);
}

int AnimationEffects::FallingBlocks(LedFrame& frame) {
  BouncingCounter& t = cycles_.fallingBlocks;
  if (!Begin({80}, [&] { t = {0, 1, 80, 0}; })) return 0;
  // Lit blocks on dark while falling, dark blocks on lit while rising.
  const bool falling = t.Rising();
  Background(frame, falling);
  const SignWindow& grid = Window(Shapes::kWholeGrid);
  int rowNumber = 1;
  // Rows sit 8 apart. As t.value climbs, the starting y drops by one per step and jumps back by 8
  // every eighth step, which the 8-row pitch hides. For example, value 3 starts at ymax + 5 and
  // value 8 at ymax + 8.
  for (int y = grid.ymax + 8 - t.value % 8; y > grid.ymin - 8; y -= 8, ++rowNumber) {
    // Odd-numbered rows begin two columns further left, so neighbouring rows are staggered;
    // columns repeat every 4.
    const int firstX = rowNumber % 2 == 1 ? grid.xmin - 2 : grid.xmin;
    for (int x = firstX; x < grid.xmax + 4; x += 4) {
      shapes_.DrawBitmap(frame, {x, y}, kBlockBitmap.rows, kBlockBitmap.width, falling);
    }
  }
  t.Advance();
  return 1;
}

int AnimationEffects::Twinkle(LedFrame& frame) {
  TwinkleCycle& state = cycles_.twinkle;
  const auto restart = [&] {
    // When a shared generator was handed in, RandomNumbers() returns it, so this reseeds the
    // shared one too.
    RandomNumbers().Seed(0);  // the same dots at every start
    state = {true, Now()};
    // The frame is cleared only here. Later calls add to it, so lit dots build up during a
    // lighting phase and are picked off during a clearing one.
    shapes_.ClearFrame(frame);
  };
  if (!Begin({10}, restart)) return 0;
  const uint32_t now = Now();
  // Unsigned subtraction keeps the phase length right even when the millisecond count wraps.
  if (now - state.phaseStart > kTwinklePhaseMs) {
    state.lighting = !state.lighting;
    state.phaseStart = now;
  }
  for (int i = 0; i < kTwinkleDotsPerStep; ++i) {
    // r / 64 and r % 64 each run 0..63. For example, r = 0 gives (-31, 32) and r = 4095 gives (32,
    // -31) before WrapCoord.
    const int r = static_cast<int>(RandomNumbers().Next() % 4096);
    // Columns 0..63 and rows 0..63 of the grid, so every LED can light.
    shapes_.SetLed(frame, WrapCoord(r / 64 - 31), WrapCoord(32 - r % 64), state.lighting);
  }
  return 1;
}

int AnimationEffects::RandomArms(LedFrame& frame) {
  // This effect keeps no state, so the restart does nothing; every 150 ms a new pair is drawn on a
  // cleared frame.
  if (!Begin({150}, [] {})) return 0;
  static constexpr int kArmPairs[4][2] = {{Shapes::kUpperArm, Shapes::kLowerArm},
                                          {Shapes::kLowerArm, Shapes::kRightArm},
                                          {Shapes::kRightArm, Shapes::kLeftArm},
                                          {Shapes::kLeftArm, Shapes::kUpperArm}};
  shapes_.ClearFrame(frame);
  // Choice 0 draws the upper and lower arms, 1 the lower and right, 2 the right and left, 3 the
  // left and upper.
  const uint32_t choice = RandomNumbers().Next() % 4;
  const SignWindow& right = Window(Shapes::kRightArm);
  // Both squares take the right arm's width as their side.
  const auto side = static_cast<uint8_t>(right.xmax - right.xmin);
  for (int square : kArmPairs[choice]) {
    shapes_.DrawRotatedRectangle(frame, Window(square).Centre(), side, side, 0, true, true);
  }
  return 1;
}

int AnimationEffects::Arrows(LedFrame& frame, bool normal) {
  BouncingCounter& t = cycles_.arrows;
  // The distance d runs 8..33 and back, moving the four arrows out from the centre and in again.
  if (!Begin({100}, [&] { t = {8, 1, 33, 8}; })) return 0;
  Background(frame, normal);
  const int d = t.value;
  const struct {
    const EffectBitmap& bitmap;
    Point at;
  } arrows[] = {{kArrowDownBitmap, {0, d}},
                {kArrowUpBitmap, {0, -d}},
                {kArrowLeftBitmap, {d, 0}},
                {kArrowRightBitmap, {-d, 0}}};
  for (const auto& arrow : arrows) {
    shapes_.DrawBitmap(frame, arrow.at, arrow.bitmap.rows, arrow.bitmap.width, normal);
  }
  t.Advance();
  return 1;
}

int AnimationEffects::GobletSnake(LedFrame& frame, bool normal) {
  BouncingCounter& t = cycles_.gobletSnake;
  // The index runs 0..10 and back, so the snake winds up the goblet over eleven frames and then
  // unwinds in reverse.
  if (!Begin({100}, [&] { t = {0, 1, 10, 0}; })) return 0;
  Background(frame, normal);
  const EffectBitmap picture = GobletFrame(t.value);
  shapes_.DrawBitmap(frame, {0, 0}, picture.rows, picture.width, normal);
  t.Advance();
  return 1;
}

}  // namespace render
