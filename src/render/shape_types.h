#pragma once

#include <cstdint>

namespace render {

// Sign coordinates are signed 8-bit and wrap like the sign's own arithmetic.
using Coord = int8_t;

constexpr Coord WrapCoord(int value) {
  return static_cast<Coord>(value);
}

// A position in sign coordinates: x to the right, y upward, (0, 0) at
// column 31, row 32.
struct Point {
  Coord x = 0;
  Coord y = 0;

  constexpr Point() = default;
  constexpr Point(int px, int py) : x(WrapCoord(px)), y(WrapCoord(py)) {}

  friend constexpr Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
  friend constexpr Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
  friend constexpr bool operator==(Point, Point) = default;
};

// A named region of the sign: inclusive bounds and a centre point.
struct SignWindow {
  Coord xmin;
  Coord ymin;
  Coord xmax;
  Coord ymax;
  Coord cx;
  Coord cy;

  Point Centre() const { return {cx, cy}; }
};

}  // namespace render
