// The effects of AnimationEffects whose shapes turn, grow and slide.
#include <algorithm>

#include "render/animation_effects.h"

namespace render {
namespace {

// The angle sweeps 0, 5, ..., 365 and back down to -5, because the limits are tested before each
// step.
constexpr BouncingCounter kFullTurn{0, 5, 361, -1};
constexpr Point kCentre{0, 0};

// Smallest t with 2t > limit.
int HalfAbove(int limit) {
  // Example: limit 7 gives 4 (8 > 7), and limit -3 gives -1 (-2 > -3).
  return limit >= 0 ? limit / 2 + 1 : -((-limit) / 2);
}

int RandomBelow16(platform::Random& random) {
  return static_cast<int>(random.Next() % 16);
}

}  // namespace

int AnimationEffects::RotatingPlus(LedFrame& frame, bool normal) {
  BouncingCounter& t = cycles_.rotatingPlus;
  if (!Begin({80}, [&] { t = kFullTurn; })) return 0;
  Background(frame, normal);
  DrawPlus(frame, kCentre, 8, 24, t.value, normal);
  t.Advance();
  return 1;
}

int AnimationEffects::RotatingPluses(LedFrame& frame, bool normal) {
  BouncingCounter& t = cycles_.rotatingPluses;
  // The start call draws nothing; the first picture comes after 80 ms.
  if (!Begin({80, true}, [&] { t = kFullTurn; })) return 0;
  Background(frame, normal);
  // The centre plus turns at 360 - t, against the four arm pluses.
  DrawPlus(frame, Window(Shapes::kCentreSquare).Centre(), 5, 16, 360 - t.value, normal);
  for (int square : {Shapes::kRightArm, Shapes::kLowerArm, Shapes::kUpperArm, Shapes::kLeftArm}) {
    DrawPlus(frame, Window(square).Centre(), 5, 16, t.value, normal);
  }
  t.Advance();
  return 1;
}

int AnimationEffects::RotatingSquare(LedFrame& frame, bool normal) {
  BouncingCounter& t = cycles_.rotatingSquare;
  // Here the limits are 360 and 0, so the angle stays within 0..360.
  if (!Begin({80}, [&] { t = {0, 5, 360, 0}; })) return 0;
  Background(frame, normal);
  shapes_.DrawRotatedRectangle(frame, kCentre, 32, 32, t.value, normal, true);
  t.Advance();
  return 1;
}

int AnimationEffects::PulsingBars(LedFrame& frame, bool normal) {
  BouncingCounter& t = cycles_.pulsingBars;
  const SignWindow& centre = Window(Shapes::kCentreSquare);
  // The half-thickness t runs from 2 to the centre square's width + 2 and back; the bars are 2t
  // thick and 50 long.
  if (!Begin({80}, [&] { t = {2, 1, centre.xmax - centre.xmin + 2, 2}; })) return 0;
  Background(frame, normal);
  const auto thickness = static_cast<uint8_t>(2 * t.value);
  shapes_.DrawRotatedRectangle(frame, kCentre, thickness, 50, 0, normal, true);
  shapes_.DrawRotatedRectangle(frame, kCentre, 50, thickness, 0, normal, true);
  t.Advance();
  return 1;
}

int AnimationEffects::GrowingPlus(LedFrame& frame, bool normal, bool filled) {
  BouncingCounter& t = cycles_.growingPlus;
  if (!Begin({80}, [&] { t = {2, 1, 16, 2}; })) return 0;
  Background(frame, normal);
  // t runs 2..16, so the bars grow from 6 x 2 to 48 x 16 and shrink back.
  const auto along = static_cast<uint8_t>(3 * t.value);
  const auto across = static_cast<uint8_t>(t.value);
  shapes_.DrawRotatedRectangle(frame, kCentre, along, across, 0, normal, true);
  shapes_.DrawRotatedRectangle(frame, kCentre, across, along, 0, normal, true);
  if (!filled) {
    // Hollow the bars out, leaving a rim one LED wide.
    const auto innerAlong = static_cast<uint8_t>(along - 2);
    const auto innerAcross = static_cast<uint8_t>(across - 2);
    shapes_.DrawRotatedRectangle(frame, kCentre, innerAlong, innerAcross, 0, !normal, true);
    shapes_.DrawRotatedRectangle(frame, kCentre, innerAcross, innerAlong, 0, !normal, true);
  }
  t.Advance();
  return 1;
}

int AnimationEffects::WobblingPlus(LedFrame& frame) {
  BouncingCounter& t = cycles_.wobblingPlus;
  const SignWindow& font = Window(Shapes::kFontWindow);
  const SignWindow& arm = Window(Shapes::kUpperArm);
  const int length = font.xmax - font.xmin;
  const int thickness = font.ymax - font.ymin;
  // Example: an arm 12 wide and a font window 5 high give sway 7 and limits 4 and -4. The plus's
  // centre then slides diagonally from (-4, -4) to (4, 4) and back.
  const int sway = (arm.xmax - arm.xmin) - thickness;
  if (!Begin({80}, [&] { t = {0, 1, HalfAbove(sway), -HalfAbove(sway)}; })) return 0;
  Background(frame, true);
  DrawPlus(frame, {t.value, t.value}, length, thickness, 0, true);
  t.Advance();
  return 1;
}

int AnimationEffects::SpinningFrame(LedFrame& frame, bool normal) {
  SpinningFrameCycle& state = cycles_.spinningFrame;
  // This is the distance from the left arm's left edge to the right arm's right edge.
  const int reach = Window(Shapes::kRightArm).xmax - Window(Shapes::kLeftArm).xmin;
  const auto restart = [&] {
    state.side = reach - 15;
    state.sideStep = 1;
    // The angle is left as it stood; only the size and the turn speed restart.
    state.angleStep = RandomBelow16(RandomNumbers());
  };
  if (!Begin({20}, restart)) return 0;
  // The side ranges from 9 to reach + 3. Each reversal picks a fresh speed, negative on the way
  // in, and a speed of 0 leaves the ring unturned for that sweep.
  if (state.side > reach + 2) {
    state.sideStep = -1;
    state.angleStep = -RandomBelow16(RandomNumbers());
  } else if (state.side < 10) {
    state.sideStep = 1;
    state.angleStep = RandomBelow16(RandomNumbers());
  }
  state.side += state.sideStep;
  // The uint8_t angle wraps modulo 256.
  state.angle = static_cast<uint8_t>(state.angle + state.angleStep);

  Background(frame, normal);
  const auto outer = static_cast<uint8_t>(state.side);
  // The ring is five LEDs wide; a frame narrower than the ring has no hole
  // (a negative side would wrap to a square covering the whole sign).
  const auto inner = static_cast<uint8_t>(std::max(state.side - 10, 0));
  shapes_.DrawRotatedRectangle(frame, kCentre, outer, outer, state.angle, normal, true);
  shapes_.DrawRotatedRectangle(frame, kCentre, inner, inner, state.angle, !normal, true);
  return 1;
}

int AnimationEffects::UnfoldingSquares(LedFrame& frame, bool normal) {
  constexpr int kSquares = 9;
  constexpr int kLargestSide = 71;
  UnfoldingCycle& state = cycles_.unfolding;
  // The effect is paced every 10 ms and never hurried by `force`; the start resets to the largest
  // square at angle 0.
  if (!Begin({10, false, false}, [&] { state = {}; })) return 0;
  Background(frame, normal);
  bool turning = false;
  // Square state.square turns 5 degrees per call, and every smaller square shares its angle. At 90
  // it stands upright again at 0, and the next square starts turning in the same call.
  for (int n = 0; n < kSquares; ++n) {
    if (n == state.square) {
      turning = true;
      state.angle += 5;
      if (state.angle >= 90) {
        ++state.square;
        state.angle = 0;
      }
    }
    // The sides are 71, 63, ..., 7.
    const auto side = static_cast<uint8_t>(kLargestSide - 8 * n);
    shapes_.DrawRotatedRectangle(frame, kCentre, side, side, turning ? state.angle : 0, normal,
                                 false);
  }
  // After the smallest square finishes, the whole sequence begins again.
  if (state.square >= kSquares) state = {};
  return 1;
}

int AnimationEffects::SquareTunnel(LedFrame& frame, int baseAngle, int turnPerStep) {
  BouncingCounter& t = cycles_.squareTunnel;
  // t runs 0..86 in even steps and back; the tunnel turns by turnPerStep for each unit of t.
  if (!Begin({50}, [&] { t = {0, 2, 86, 0}; })) return 0;
  Background(frame, true);
  const int angle = baseAngle + t.value * turnPerStep;
  bool value = false;
  // Squares are drawn largest first with value false and true alternating, so each smaller one
  // covers the middle of the last. t % 8 is 0, 2, 4 or 6; for example, t = 2 gives sides 58, 54,
  // ..., 6.
  for (int side = t.value % 8 + 56; side > 3; side -= 4) {
    const auto size = static_cast<uint8_t>(side);
    shapes_.DrawRotatedRectangle(frame, kCentre, size, size, angle, value, true);
    value = !value;
  }
  t.Advance();
  return 1;
}

}  // namespace render
