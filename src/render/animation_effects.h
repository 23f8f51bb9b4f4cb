#pragma once

#include <cstdint>

#include "platform/clock.h"
#include "platform/random.h"
#include "render/effect_bitmaps.h"
#include "render/effect_cycles.h"
#include "render/led_frame.h"
#include "render/shapes.h"

namespace render {

// Plays the built-in animation effects into an LedFrame. The caller sets
// `code` and calls the effect's operation over and over; each call draws the
// next picture of the effect's endless cycle (returns 1) or, while the
// effect's step interval has not passed, does nothing (returns 0).
//
// A player owns everything its effects keep between calls: the cycle
// counters, the time of the last step and a random generator. Pacing comes
// from the clock it was given. Players are small (no heap) and independent,
// so a window may hold one per thumbnail beside the on-screen sign's:
//
//   AnimationEffects thumbnail(model, clock);  // the clock outlives it
//   LedFrame frame;                           // the thumbnail's own frame
//   thumbnail.code = 0x88;                     // start (or change) the effect
//   // on every timer tick (the clock tells `now`):
//   if (PlayEffect(thumbnail, frame) == 1) { /* repaint from `frame` */ }
//
// Setting `force` before a call draws it even when the step is not due.
class AnimationEffects {
 public:
  // `clock` must outlive the player. Random numbers come from the player's
  // own generator, or from `sharedRandom` when its owner hands one in (the
  // playback engine shares one generator with its two players).
  explicit AnimationEffects(int model = 1, platform::Clock& clock = platform::ProcessClock(),
                            platform::Random* sharedRandom = nullptr);

  uint16_t code = 0;            // effect being played, set by the caller
  uint16_t backgroundCode = 0;  // kept by the playback engine
  uint16_t lastCode = 255;      // code whose cycle is running
  bool force = false;           // draw on the next call even if not due

  void SetPaused(bool paused) { paused_ = paused; }
  bool Paused() const { return paused_; }
  const Shapes& Drawing() const { return shapes_; }
  platform::Random& RandomNumbers() { return sharedRandom_ != nullptr ? *sharedRandom_ : random_; }

  // Still pictures: drawn on every call, even while paused.
  int AllLeds(LedFrame& frame, bool on);
  int FiveEmblems(LedFrame& frame, bool normal);
  int FivePluses(LedFrame& frame, bool normal);
  int FiveGoblets(LedFrame& frame, bool normal);

  // Turning and growing shapes. `normal` draws lit shapes on a dark frame,
  // otherwise dark shapes on a lit frame.
  int RotatingPlus(LedFrame& frame, bool normal);
  int RotatingPluses(LedFrame& frame, bool normal);
  int RotatingSquare(LedFrame& frame, bool normal);
  int PulsingBars(LedFrame& frame, bool normal);
  int GrowingPlus(LedFrame& frame, bool normal, bool filled);
  int WobblingPlus(LedFrame& frame);
  int SpinningFrame(LedFrame& frame, bool normal);
  int UnfoldingSquares(LedFrame& frame, bool normal);
  int SquareTunnel(LedFrame& frame, int baseAngle, int turnPerStep);

  // Patterns that fall, rain and scatter.
  int FallingPluses(LedFrame& frame, bool normal);
  int Rain(LedFrame& frame, bool normal);
  int FallingZigzags(LedFrame& frame, const EffectBitmap& zigzag);
  int FallingBlocks(LedFrame& frame);
  int Twinkle(LedFrame& frame);
  int RandomArms(LedFrame& frame);
  int Arrows(LedFrame& frame, bool normal);
  int GobletSnake(LedFrame& frame, bool normal);

  // Circles, beams and stars.
  int Ripples(LedFrame& frame);
  int Beams(LedFrame& frame, int beamCount);
  int MorphingStar(LedFrame& frame);
  int StarBurst(LedFrame& frame);

 private:
  // How an effect is paced.
  struct StepRule {
    uint32_t interval;
    bool firstDrawAfterInterval = false;  // the start call draws nothing
    bool obeysForce = true;
  };

  // Starts a new cycle (running `restart` to reset the counters) when `code`
  // changed, and answers whether this call draws.
  template <class Restart>
  bool Begin(const StepRule& rule, Restart&& restart) {
    if (code != lastCode) {
      mark_ = Now();
      lastCode = code;
      restart();
      return !rule.firstDrawAfterInterval && StartDraws(rule);
    }
    return StepDraws(rule);
  }

  uint32_t Now() const { return clock_->Milliseconds(); }
  bool StepDue(uint32_t interval);
  bool StartDraws(const StepRule& rule);
  bool StepDraws(const StepRule& rule);
  // Clears the frame for the normal variant, lights it for the inverse.
  void Background(LedFrame& frame, bool normal) const;
  // A plus of two filled bars, height x width at `angle` and at angle + 90.
  void DrawPlus(LedFrame& frame, Point centre, int height, int width, int angle, bool value) const;
  // A still picture: `bitmap` centred in each of the five squares.
  int FiveBitmaps(LedFrame& frame, const EffectBitmap& bitmap, bool normal);
  // A bitmap repeated over the grid, moved down by `shift` rows.
  void DrawGrid(LedFrame& frame, const EffectBitmap& bitmap, int rowPitch, int columnPitch,
                int shift, bool value) const;
  // One step of a grid of bitmaps that falls sixty rows and rises back,
  // paced every 80 ms, its position kept in `t`.
  int FallingGrid(LedFrame& frame, BouncingCounter& t, const EffectBitmap& bitmap, int rowPitch,
                  int columnPitch, bool normal);
  const SignWindow& Window(int index) const { return windows_[index]; }

  Shapes shapes_;
  uint32_t mark_ = 0;
  bool paused_ = false;
  Shapes::Windows windows_;
  EffectCycles cycles_;
  platform::Clock* clock_;
  platform::Random random_;
  platform::Random* sharedRandom_;  // nullptr: random_ is used
};

}  // namespace render
