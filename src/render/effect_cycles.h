#pragma once

#include <cstdint>

#include "render/bouncing_counter.h"

namespace render {

// SpinningFrame: the side of the ring and how fast it turns. The angle is
// not reset when the effect starts again, so the ring goes on from where it
// stood.
struct SpinningFrameCycle {
  int side = 0;
  int sideStep = 1;
  uint8_t angle = 0;  // only its low 8 bits are ever drawn
  int angleStep = 0;
};

// UnfoldingSquares: the square now turning, counted from the largest, and
// its angle.
struct UnfoldingCycle {
  int square = 0;
  int angle = 0;
};

// Twinkle: whether the dots light or clear, and since when.
struct TwinkleCycle {
  bool lighting = true;
  uint32_t phaseStart = 0;
};

// The cycle counters of every effect of one player. A player keeps them
// between items: an effect that starts again resets its own counters, and
// the counters of the other effects stand where they were left.
struct EffectCycles {
  // Turning and growing shapes.
  BouncingCounter rotatingPlus;
  BouncingCounter rotatingPluses;
  BouncingCounter rotatingSquare;
  BouncingCounter pulsingBars;
  BouncingCounter growingPlus;
  BouncingCounter wobblingPlus;
  BouncingCounter squareTunnel;
  SpinningFrameCycle spinningFrame;
  UnfoldingCycle unfolding;

  // Patterns that fall, rain and scatter.
  BouncingCounter fallingPluses;
  BouncingCounter rain;
  BouncingCounter fallingZigzags;
  BouncingCounter fallingBlocks;
  BouncingCounter arrows;
  BouncingCounter gobletSnake;
  TwinkleCycle twinkle;

  // Circles, beams and stars.
  BouncingCounter ripples;
  BouncingCounter beams;
  BouncingCounter morphingStarAngle;
  BouncingCounter morphingStarSize;
  BouncingCounter starBurst;
};

}  // namespace render
