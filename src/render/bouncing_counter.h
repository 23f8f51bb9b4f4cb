#pragma once

namespace render {

// A cycle counter that runs to and fro between two limits. The limits are
// tested before the step is added: at or above `turnHigh` the step turns
// negative, at or below `turnLow` positive. "Bounces above 360" is a
// turnHigh of 361, "below 0" a turnLow of -1.
struct BouncingCounter {
  int value = 0;
  int step = 1;
  int turnHigh = 0;
  int turnLow = 0;

  void Advance() {
    if (value >= turnHigh) {
      step = -Magnitude();
    } else if (value <= turnLow) {
      step = Magnitude();
    }
    value += step;
  }

  // Whether the last Advance() went upward.
  bool Rising() const { return step > 0; }

 private:
  int Magnitude() const { return step < 0 ? -step : step; }
};

}  // namespace render
