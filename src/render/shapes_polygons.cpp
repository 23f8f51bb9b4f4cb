// The filled and turned shapes of Shapes: triangles, rectangles, stars and
// wedges.
#include <algorithm>
#include <utility>

#include "render/corner_tables.h"
#include "render/line_walker.h"
#include "render/shapes.h"
#include "render/trig_tables.h"

namespace render {
namespace {

// (trunc(radius * cos angle), trunc(radius * sin angle)) around (0, 0).
Point Polar(int radius, int angle) {
  return {static_cast<int>(radius * static_cast<double>(TrigTables::Cos(angle))),
          static_cast<int>(radius * static_cast<double>(TrigTables::Sin(angle)))};
}

// Only coincident points and three points on one vertical or horizontal line count here; other
// collinear triples go on to the column scan.
bool Degenerate(Point p1, Point p2, Point p3) {
  return p1 == p2 || p2 == p3 || p1 == p3 || (p1.x == p2.x && p2.x == p3.x) ||
         (p1.y == p2.y && p2.y == p3.y);
}

}  // namespace

void Shapes::FillTriangle(LedFrame& frame, Point p1, Point p2, Point p3, bool value) const {
  // The outline is drawn first, so a degenerate triangle still shows its edges.
  DrawLine(frame, p1, p2, value);
  DrawLine(frame, p2, p3, value);
  DrawLine(frame, p3, p1, value);
  if (Degenerate(p1, p2, p3)) return;

  // Three compare-and-swap steps; deliberately not stable on equal x, the
  // walkers' paths depend on which point ends up left and which middle.
  Point a = p1;
  Point b = p2;
  Point c = p3;
  // After the swaps c has the smallest x and a the largest: (0,0), (4,4), (2,-2) give left (0,0),
  // middle (2,-2) and right (4,4).
  if (c.x > b.x) std::swap(b, c);
  if (c.x > a.x) std::swap(a, c);
  if (b.x > a.x) std::swap(a, b);
  const Point left = c;
  const Point middle = b;
  const Point right = a;

  LineWalker longEdge(left, right);
  LineWalker shortEdge(left, middle);
  bool onSecondEdge = false;
  // Each column gets the vertical segment between the long edge and the short edge. The short edge
  // switches to middle-to-right at the first column past middle.x, x = 3 in the example.
  for (int x = left.x; x <= right.x; ++x) {
    if (x > middle.x && !onSecondEdge) {
      shortEdge = LineWalker(middle, right);
      onSecondEdge = true;
    }
    longEdge.AdvanceToColumn(x);
    shortEdge.AdvanceToColumn(x);
    DrawLine(frame, longEdge.Here(), shortEdge.Here(), value);
  }
}

void Shapes::DrawRectangle(LedFrame& frame, Point centre, uint8_t height, uint8_t width, int angle,
                           int tiltY, int tiltX, bool value, bool filled) const {
  if (height == 0 && width == 0) return;
  const int halfHeight = height / 2;
  const int halfWidth = width / 2;
  const int cornerAngle = AngleTable(halfHeight, halfWidth);
  const double radius = RadiusTable(halfHeight, halfWidth);
  // tiltY 0 and tiltX 90 give factors of 1, since cos 0 and sin 90 are 1; other tilts scale the
  // corner offsets toward the centre.
  const double squeezeX = TrigTables::Sin(tiltX);
  const double squeezeY = TrigTables::Cos(tiltY);
  auto corner = [&](int theta) {
    const double x = squeezeX * (radius * TrigTables::Cos(theta) + 2) / 4 + centre.x;
    const double y = squeezeY * (radius * TrigTables::Sin(theta) + 2) / 4 + centre.y;
    return Point{static_cast<int>(x), static_cast<int>(y)};
  };
  // c1 and c3 lie 180 degrees apart, as do c2 and c4, so the corners go round the rectangle in
  // order.
  const Point c1 = corner(angle + cornerAngle);
  const Point c2 = corner(angle - cornerAngle + 180);
  const Point c3 = corner(angle + cornerAngle + 180);
  const Point c4 = corner(angle - cornerAngle + 360);
  if (filled) {
    // The fourth corner is c2 + (c4 - c1), which meets c3 up to truncation, as c1 and c3 are
    // opposite about the centre.
    FillParallelogram(frame, c1, c2, c4, value);
    return;
  }
  DrawLine(frame, c1, c2, value);
  DrawLine(frame, c2, c3, value);
  DrawLine(frame, c3, c4, value);
  DrawLine(frame, c4, c1, value);
}

void Shapes::DrawRotatedRectangle(LedFrame& frame, Point centre, uint8_t height, uint8_t width,
                                  int angle, bool value, bool filled) const {
  DrawRectangle(frame, centre, height, width, angle, 0, 90, value, filled);
}

void Shapes::StarPoints(LedFrame& frame, Point p0, Point p1, Point p2, bool value,
                        bool filled) const {
  if (filled) {
    // Filled spikes are two triangles closed at (0, 0), so stars are centred on the grid origin.
    FillTriangle(frame, p0, p1, Point{}, value);
    FillTriangle(frame, p2, p1, Point{}, value);
    return;
  }
  DrawLine(frame, p0, p1, value);
  DrawLine(frame, p1, p2, value);
}

void Shapes::DrawStar(LedFrame& frame, uint8_t spikes, uint8_t innerRadius, int8_t outerRadius,
                      uint8_t step, bool value, bool filled) const {
  for (int i = 0; i < spikes; ++i) {
    // Spike i spans 2 * step degrees from outer point to outer point, with its inner point
    // halfway; neighbouring spikes share an outer point.
    StarPoints(frame, Polar(outerRadius, 2 * i * step), Polar(innerRadius, (2 * i + 1) * step),
               Polar(outerRadius, (2 * i + 2) * step), value, filled);
  }
}

void Shapes::DrawRotatedStar(LedFrame& frame, uint8_t spikes, uint8_t outerRadius,
                             int8_t innerRadius, uint8_t rotation, bool value, bool filled) const {
  if (spikes == 0) return;
  // Integer division: 5 spikes give 36 degrees between points.
  const int spacing = 360 / (2 * spikes);
  for (int i = 0; i < spikes; ++i) {
    StarPoints(frame, Polar(outerRadius, 2 * i * spacing + rotation),
               Polar(innerRadius, (2 * i + 1) * spacing + rotation),
               Polar(outerRadius, (2 * i + 2) * spacing + rotation), value, filled);
  }
}

void Shapes::DrawWedge(LedFrame& frame, Point apex, uint8_t halfAngle, uint8_t direction,
                       bool value) const {
  constexpr int kReach = 50;  // beyond every edge of the grid
  // At least 2 degrees on each side, so a zero halfAngle still fills a thin triangle.
  const int spread = std::max<int>(halfAngle, 2);
  FillTriangle(frame, Polar(kReach, direction + spread), Polar(kReach, direction - spread), apex,
               value);
}

}  // namespace render
