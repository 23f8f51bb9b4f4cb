// The effects of AnimationEffects built from circles, beams and stars.
#include "render/animation_effects.h"

namespace render {
namespace {

constexpr Point kCentre{0, 0};

}  // namespace

int AnimationEffects::Ripples(LedFrame& frame) {
  BouncingCounter& t = cycles_.ripples;
  // Values run over odd numbers 3..75 in steps of 2. Since radius = value % 40, radii 15..39 are
  // followed by 1..35 (41 gives 1, 75 gives 35).
  if (!Begin({80}, [&] { t = {15, 2, 75, 3}; })) return 0;
  shapes_.FillFrame(frame);
  const int radius = t.value % 40;
  shapes_.DrawCircle(frame, kCentre, static_cast<uint8_t>(radius), false, true);
  // The inner circle is seven smaller, is drawn with true instead of false, and appears only once
  // the radius passes 10.
  if (radius > 10) shapes_.DrawCircle(frame, kCentre, static_cast<uint8_t>(radius - 7), true, true);
  t.Advance();
  return 1;
}

int AnimationEffects::Beams(LedFrame& frame, int beamCount) {
  BouncingCounter& t = cycles_.beams;
  if (!Begin({80}, [&] { t = {45, 2, 176, 4}; })) return 0;
  shapes_.ClearFrame(frame);
  const SignWindow& lowerArm = Window(Shapes::kLowerArm);
  // Example: an arm 30 wide with beamCount 2 gives spacing 10 and apexes at xmin + 10 and xmin +
  // 20. Only three directions exist, hence the cap of three beams.
  const int spacing = (lowerArm.xmax - lowerArm.xmin) / (beamCount + 1);
  // With t = 45 the three beams point at 45, 135 and 90.
  const int directions[3] = {t.value, 180 - t.value, (2 * t.value) % 180};
  for (int i = 1; i <= beamCount && i <= 3; ++i) {
    const Point apex{lowerArm.xmin + i * spacing, lowerArm.ymin};
    shapes_.DrawWedge(frame, apex, 10, static_cast<uint8_t>(directions[i - 1]), true);
  }
  t.Advance();
  return 1;
}

int AnimationEffects::MorphingStar(LedFrame& frame) {
  BouncingCounter& t = cycles_.morphingStarAngle;
  BouncingCounter& s = cycles_.morphingStarSize;
  const auto restart = [&] {
    t = {0, 1, 361, -1};
    // The size climbs to 43 and falls back to -1, so s.value / 2 runs 0..21. The two counters have
    // different periods and drift against each other.
    s = {10, 1, 43, -1};
  };
  if (!Begin({40}, restart)) return 0;
  shapes_.ClearFrame(frame);
  shapes_.DrawRotatedStar(frame, 7, 12, static_cast<int8_t>(s.value / 2),
                          static_cast<uint8_t>(t.value), true, true);
  t.Advance();
  s.Advance();
  return 1;
}

int AnimationEffects::StarBurst(LedFrame& frame) {
  BouncingCounter& t = cycles_.starBurst;
  // The start call only resets t; the first picture comes one interval later.
  if (!Begin({40, true}, [&] { t = {300, 1, 361, -1}; })) return 0;
  shapes_.ClearFrame(frame);
  shapes_.DrawStar(frame, 5, 21, 5, static_cast<uint8_t>(t.value), true, true);
  t.Advance();
  return 1;
}

}  // namespace render
