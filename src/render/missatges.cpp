/*
 * Implements the still pictures of CMissatges and the timing gates its animations rely on. StepDue
 * compares the platform clock with mark_ and restarts the interval once it has passed. StartDraws
 * and StepDraws let a pending force flag override pause or timing for rules that obey it, and they
 * clear force whenever they allow drawing. Each still picture clears or fills the frame, then
 * draws its figure on five squares in the value opposite to the background.
 */
#include "render/missatges.h"

#include "platform/clock.h"

namespace render {
namespace {

// The five squares that the still pictures fill, in drawing order.
constexpr int kFiveSquares[] = {CFigures::kCentreSquare, CFigures::kLeftArm, CFigures::kRightArm,
                                CFigures::kLowerArm, CFigures::kUpperArm};

}  // namespace

CMissatges::CMissatges(int model) : figures_(model), windows_(figures_.AllWindows()) {}

uint32_t CMissatges::Now() {
  return platform::NowMs();
}

// Unsigned subtraction keeps the elapsed time right across clock wraparound; for example, mark
// 0xFFFFFF00 and now 0x100 give 0x200.
bool CMissatges::StepDue(uint32_t interval) {
  if (paused_) return false;
  const uint32_t now = Now();
  if (now - mark_ < interval) return false;
  mark_ = now;
  return true;
}

// Only pause can block a start; the interval is not checked, and any pending force is consumed.
bool CMissatges::StartDraws(const StepRule& rule) {
  const bool forced = force && rule.obeysForce;
  if (paused_ && !forced) return false;
  force = false;
  return true;
}

bool CMissatges::StepDraws(const StepRule& rule) {
  const bool forced = force && rule.obeysForce;
  if (!StepDue(rule.interval) && !forced) return false;
  force = false;
  return true;
}

void CMissatges::Background(LedFrame& frame, bool normal) const {
  if (normal) {
    figures_.ClearFrame(frame);
  } else {
    figures_.FillFrame(frame);
  }
}

// A plus is one rotated bar drawn twice, the second time turned by a further 90 degrees. Both
// passes use the same centre and value.
void CMissatges::DrawPlus(LedFrame& frame, Point centre, int height, int width, int angle,
                          bool value) const {
  const auto h = static_cast<uint8_t>(height);
  const auto w = static_cast<uint8_t>(width);
  figures_.DrawRotatedRectangle(frame, centre, h, w, angle, value, true);
  figures_.DrawRotatedRectangle(frame, centre, h, w, angle + 90, value, true);
}

// Rows start above the window top and step down past its bottom, so partial bitmaps cover the
// edges. A larger shift lowers the first row; for example, pitch 8 and shift 3 start at ymax + 5.
void CMissatges::DrawGrid(LedFrame& frame, const EffectBitmap& bitmap, int rowPitch,
                          int columnPitch, int shift, bool value) const {
  const SignWindow& grid = Window(CFigures::kWholeGrid);
  for (int y = grid.ymax + rowPitch - shift % rowPitch; y > grid.ymin - rowPitch; y -= rowPitch) {
    for (int x = grid.xmin; x < grid.xmax + columnPitch; x += columnPitch) {
      figures_.DrawBitmap(frame, {x, y}, bitmap.rows, bitmap.width, value);
    }
  }
}

// on passes normal = false, so true fills every LED and false clears them all.
int CMissatges::AllLeds(LedFrame& frame, bool on) {
  force = false;
  Background(frame, !on);
  return 1;
}

// Each bitmap is centred on its square's window; normal picks both a cleared background and lit
// bitmaps, or the inverse.
int CMissatges::FiveBitmaps(LedFrame& frame, const EffectBitmap& bitmap, bool normal) {
  force = false;
  Background(frame, normal);
  for (int square : kFiveSquares) {
    figures_.DrawBitmap(frame, Window(square).Centre(), bitmap.rows, bitmap.width, normal);
  }
  return 1;
}

int CMissatges::FiveEmblems(LedFrame& frame, bool normal) {
  return FiveBitmaps(frame, kEmblemBitmap, normal);
}

int CMissatges::FivePluses(LedFrame& frame, bool normal) {
  force = false;
  Background(frame, normal);
  for (int square : kFiveSquares) DrawPlus(frame, Window(square).Centre(), 4, 16, 0, normal);
  return 1;
}

int CMissatges::FiveGoblets(LedFrame& frame, bool normal) {
  return FiveBitmaps(frame, kGobletBitmap, normal);
}

}  // namespace render
