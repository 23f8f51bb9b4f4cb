#pragma once

#include <set>
#include <utility>

#include "render/led_frame.h"

namespace effects_test {

using SignPoint = std::pair<int, int>;  // (x, y) in sign coordinates

// Every lit LED of the frame as sign coordinates.
inline std::set<SignPoint> LitPoints(const render::LedFrame& frame) {
  std::set<SignPoint> points;
  for (int row = 0; row < render::kFrameRows; ++row) {
    for (int column = 0; column < render::kFrameColumns; ++column) {
      if (frame.Lit(column, row)) points.insert({column - 31, 32 - row});
    }
  }
  return points;
}

inline int LitCount(const render::LedFrame& frame) {
  return static_cast<int>(LitPoints(frame).size());
}

// All points of the inclusive box.
inline std::set<SignPoint> Box(int x0, int x1, int y0, int y1) {
  std::set<SignPoint> points;
  for (int x = x0; x <= x1; ++x) {
    for (int y = y0; y <= y1; ++y) points.insert({x, y});
  }
  return points;
}

}  // namespace effects_test
