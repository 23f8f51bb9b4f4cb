/*
 * Drawing helpers and step timing shared by the LED animations. Shapes built from the model supply
 * the sign's windows and the primitive drawing, which these helpers combine into pluses, grids and
 * five-square still pictures. StepDue advances a mark on the injected clock after each elapsed
 * interval, and the force flag lets one redraw through a pause or timing when the rule obeys it.
 */
#include "render/animation_effects.h"

namespace render {
namespace {

// The five squares that the still pictures fill, in drawing order.
constexpr int kFiveSquares[] = {Shapes::kCentreSquare, Shapes::kLeftArm, Shapes::kRightArm,
                                Shapes::kLowerArm, Shapes::kUpperArm};

}  // namespace

AnimationEffects::AnimationEffects(int model, platform::Clock& clock,
                                   platform::Random* sharedRandom)
    : shapes_(model), windows_(shapes_.AllWindows()), clock_(&clock), sharedRandom_(sharedRandom) {}

bool AnimationEffects::StepDue(uint32_t interval) {
  if (paused_) return false;
  const uint32_t now = Now();
  // Unsigned subtraction stays right when the millisecond count wraps: mark 0xFFFFFFF0 and now
  // 0x10 differ by 32.
  if (now - mark_ < interval) return false;
  mark_ = now;
  return true;
}

bool AnimationEffects::StartDraws(const StepRule& rule) {
  // force is cleared whenever the draw goes ahead, so a forced redraw happens once.
  const bool forced = force && rule.obeysForce;
  if (paused_ && !forced) return false;
  force = false;
  return true;
}

bool AnimationEffects::StepDraws(const StepRule& rule) {
  const bool forced = force && rule.obeysForce;
  // StepDue runs first, so a due step advances the mark even when force alone would have let the
  // draw through.
  if (!StepDue(rule.interval) && !forced) return false;
  force = false;
  return true;
}

void AnimationEffects::Background(LedFrame& frame, bool normal) const {
  if (normal) {
    shapes_.ClearFrame(frame);
  } else {
    shapes_.FillFrame(frame);
  }
}

void AnimationEffects::DrawPlus(LedFrame& frame, Point centre, int height, int width, int angle,
                                bool value) const {
  const auto h = static_cast<uint8_t>(height);
  const auto w = static_cast<uint8_t>(width);
  shapes_.DrawRotatedRectangle(frame, centre, h, w, angle, value, true);
  shapes_.DrawRotatedRectangle(frame, centre, h, w, angle + 90, value, true);
}

void AnimationEffects::DrawGrid(LedFrame& frame, const EffectBitmap& bitmap, int rowPitch,
                                int columnPitch, int shift, bool value) const {
  const SignWindow& grid = Window(Shapes::kWholeGrid);
  // Rows start one pitch below the bottom edge, raised by shift modulo the pitch, and run up past
  // the top, so partly visible bitmaps fill both edges as the grid scrolls; ymax 31, pitch 8,
  // shift 3 starts at 36.
  for (int y = grid.ymax + rowPitch - shift % rowPitch; y > grid.ymin - rowPitch; y -= rowPitch) {
    for (int x = grid.xmin; x < grid.xmax + columnPitch; x += columnPitch) {
      shapes_.DrawBitmap(frame, {x, y}, bitmap.rows, bitmap.width, value);
    }
  }
}

int AnimationEffects::AllLeds(LedFrame& frame, bool on) {
  force = false;
  // The flag is inverted because Background clears the frame when given true.
  Background(frame, !on);
  return 1;
}

int AnimationEffects::FiveBitmaps(LedFrame& frame, const EffectBitmap& bitmap, bool normal) {
  force = false;
  Background(frame, normal);
  for (int square : kFiveSquares) {
    shapes_.DrawBitmap(frame, Window(square).Centre(), bitmap.rows, bitmap.width, normal);
  }
  return 1;
}

int AnimationEffects::FiveEmblems(LedFrame& frame, bool normal) {
  return FiveBitmaps(frame, kEmblemBitmap, normal);
}

int AnimationEffects::FivePluses(LedFrame& frame, bool normal) {
  force = false;
  Background(frame, normal);
  for (int square : kFiveSquares) DrawPlus(frame, Window(square).Centre(), 4, 16, 0, normal);
  return 1;
}

int AnimationEffects::FiveGoblets(LedFrame& frame, bool normal) {
  return FiveBitmaps(frame, kGobletBitmap, normal);
}

}  // namespace render
