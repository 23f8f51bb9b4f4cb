/*
 * Checks the drawing primitives that effects are built from, in sign coordinates where x and y run
 * from -31 to 32 and map to frame column x + 31 and row 32 - y. The sine tables and the angle and
 * radius tables are checked against exact expected values. Each Shapes primitive is drawn into a
 * fresh LedFrame, and the lit points, read back through LitPoints, are compared with a box, a
 * hand-listed set or a geometric bound. StrictInterior, SegmentDistance and DistanceOutside give
 * the reference geometry that the triangle and parallelogram tests measure against.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

#include "frame_helpers.h"
#include "render/corner_tables.h"
#include "render/shapes.h"
#include "render/trig_tables.h"

namespace {

using effects_test::Box;
using effects_test::LitCount;
using effects_test::LitPoints;
using effects_test::SignPoint;
using render::LedFrame;
using render::Point;
using render::Shapes;
using render::TrigTables;

TEST(TrigTables, FollowsTheSixteenBitAngleRule) {
  // Sin(angle) must equal sin(sinDegrees) and Cos(angle) sin(cosDegrees):
  // the angle is read as unsigned 16-bit before reducing modulo 360, and Cos
  // adds its 90 degrees before that reduction.
  struct Case {
    int angle;
    double sinDegrees;
    double cosDegrees;
  };
  // Worked case: -5 read as unsigned 16-bit is 65531, and 65531 mod 360 is 11. For Cos the 90 is
  // added within 16 bits, so 65531 + 90 wraps to 85. Likewise 65535 gives 15 and 89, the same as
  // -1.
  const Case cases[] = {{0, 0, 90},      {30, 30, 120}, {90, 90, 180},  {135, 135, 225},
                        {210, 210, 300}, {270, 270, 0}, {359, 359, 89}, {450, 90, 180},
                        {720, 0, 90},    {-5, 11, 85},  {-90, 286, 0},  {65535, 15, 89},
                        {-1, 15, 89},    {361, 1, 91}};
  auto sine = [](double degrees) { return std::sin(degrees * std::numbers::pi / 180.0); };
  for (const Case& c : cases) {
    EXPECT_NEAR(TrigTables::Sin(c.angle), sine(c.sinDegrees), 1e-6) << c.angle;
    EXPECT_NEAR(TrigTables::Cos(c.angle), sine(c.cosDegrees), 1e-6) << c.angle;
  }
  // At quarter turns the tables must give exactly plus or minus one, with no tolerance.
  EXPECT_EQ(TrigTables::Sin(450), 1.0f);
  EXPECT_EQ(TrigTables::Sin(90), 1.0f);
  EXPECT_EQ(TrigTables::Cos(0), 1.0f);
  EXPECT_EQ(TrigTables::Sin(270), -1.0f);
}

TEST(RectangleTables, AngleAndRadiusInsideAndBeyondTheTable) {
  struct Case {
    int i, j, angle, radius;
  };
  // Each expected pair fits atan(i/j) in whole degrees rounded down, and 4 times hypot(i, j)
  // rounded to nearest. For example, (5, 9) gives 29.05 degrees, so 29, and 4 x 10.30 = 41.2, so
  // 41; (16, 16) gives 4 x 22.63 = 90.5, so 91.
  const Case cases[] = {{1, 2, 26, 9},     {5, 5, 45, 28},  {5, 9, 29, 41},    {16, 16, 45, 91},
                        {2, 0, 90, 8},     {0, 3, 0, 12},   {35, 35, 45, 198}, {1, 32, 1, 128},
                        {32, 32, 45, 181}, {31, 1, 88, 124}};
  for (const Case& c : cases) {
    EXPECT_EQ(render::AngleTable(c.i, c.j), c.angle) << c.i << "," << c.j;
    EXPECT_EQ(render::RadiusTable(c.i, c.j), c.radius) << c.i << "," << c.j;
  }
}

TEST(Shapes, SetLedAndGetLedOnlyInsideTheGrid) {
  struct Case {
    int x, y;
    bool inside;
  };
  // The cases sit on each edge of the grid and just past it. All the values fit in int8_t, so the
  // casts at the calls keep them unchanged.
  const Case cases[] = {{0, 0, true},      {-31, 32, true},   {32, -31, true}, {33, 0, false},
                        {0, -32, false},   {-32, 0, false},   {0, 33, false},  {-128, 0, false},
                        {127, 127, false}, {100, -100, false}};
  const Shapes shapes;
  for (const Case& c : cases) {
    LedFrame frame;
    shapes.SetLed(frame, static_cast<int8_t>(c.x), static_cast<int8_t>(c.y), true);
    EXPECT_EQ(LitCount(frame), c.inside ? 1 : 0) << c.x << "," << c.y;
    if (c.inside) {
      EXPECT_TRUE(frame.Lit(c.x + 31, 32 - c.y));
    }
    EXPECT_EQ(shapes.GetLed(frame, static_cast<int8_t>(c.x), static_cast<int8_t>(c.y)), c.inside);
    // On a fully lit 64 by 64 frame of 4096 LEDs, clearing must turn off exactly the one inside
    // point, and nothing for an outside one.
    frame.Fill();
    shapes.SetLed(frame, static_cast<int8_t>(c.x), static_cast<int8_t>(c.y), false);
    EXPECT_EQ(LitCount(frame), c.inside ? 4095 : 4096);
  }
}

TEST(Shapes, FillWindowCoversTheTextWindowOfEachModel) {
  for (int model = 1; model <= 3; ++model) {
    const Shapes shapes(model);
    const auto& text = shapes.TextWindow();
    LedFrame frame;
    shapes.FillWindow(frame, true);
    EXPECT_EQ(LitPoints(frame), Box(text.xmin, text.xmax, text.ymin, text.ymax)) << model;
    EXPECT_EQ(shapes.Window(Shapes::kFontWindow).xmin, text.xmin);
  }
}

TEST(Shapes, DrawLineClipsAndFollowsBresenham) {
  struct Case {
    Point from, to;
    std::set<SignPoint> lit;
  };
  // Lines wholly off the grid draw nothing, and a line that starts off the grid is clipped at x =
  // -31. Shallow and steep slopes advance the minor axis once per two major steps, as in (0,0) to
  // (5,2), where y goes 0, 0, 1, 1, 2, 2. The last cases are a single point, a vertical line and a
  // diagonal.
  const Case cases[] = {
      {{-40, 0}, {-35, 5}, {}},
      {{40, 40}, {50, 35}, {}},
      {{-40, 0}, {0, 0}, Box(-31, 0, 0, 0)},
      {{0, 0}, {5, 2}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}}},
      {{0, 0}, {2, 5}, {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {2, 4}, {2, 5}}},
      {{3, 3}, {3, 3}, {{3, 3}}},
      {{-2, 4}, {-2, -1}, Box(-2, -2, -1, 4)},
      {{0, 0}, {-3, -3}, {{0, 0}, {-1, -1}, {-2, -2}, {-3, -3}}},
  };
  const Shapes shapes;
  for (const Case& c : cases) {
    LedFrame frame;
    shapes.DrawLine(frame, c.from, c.to, true);
    EXPECT_EQ(LitPoints(frame), c.lit) << int(c.from.x) << "," << int(c.from.y);
  }
}

TEST(Shapes, CircleOfRadiusZeroIsTheCentreAndDiscsAreRound) {
  const Shapes shapes;
  LedFrame dot;
  // Radius 0 must give only the centre, both as an outline and filled.
  shapes.DrawCircle(dot, {4, -3}, 0, true, false);
  EXPECT_EQ(LitPoints(dot), (std::set<SignPoint>{{4, -3}}));
  LedFrame filledDot;
  shapes.DrawCircle(filledDot, {4, -3}, 0, true, true);
  EXPECT_EQ(LitPoints(filledDot), (std::set<SignPoint>{{4, -3}}));

  for (int radius : {1, 5, 12, 20}) {
    LedFrame ring;
    shapes.DrawCircle(ring, {0, 0}, static_cast<uint8_t>(radius), true, false);
    LedFrame disc;
    shapes.DrawCircle(disc, {0, 0}, static_cast<uint8_t>(radius), true, true);
    const auto ringPoints = LitPoints(ring);
    const auto discPoints = LitPoints(disc);
    // Each ring point lies within 1 of the radius and has its mirror images across x = y and
    // across the y axis. The disc must contain every ring point.
    for (const auto& [x, y] : ringPoints) {
      EXPECT_LT(std::abs(std::hypot(x, y) - radius), 1.0) << radius;
      EXPECT_TRUE(ringPoints.count({y, x}) && ringPoints.count({-x, y})) << "symmetry";
      EXPECT_TRUE(discPoints.count({x, y})) << "disc holds its outline";
    }
    // The disc must hold every lattice point with x squared plus y squared at most r squared, and
    // nothing farther out than r + 0.5.
    for (int x = -radius; x <= radius; ++x) {
      for (int y = -radius; y <= radius; ++y) {
        const bool inside = x * x + y * y <= radius * radius;
        if (inside) {
          EXPECT_TRUE(discPoints.count({x, y})) << radius << ": " << x << "," << y;
        }
      }
    }
    for (const auto& [x, y] : discPoints) EXPECT_LE(std::hypot(x, y), radius + 0.5);
  }
}

// The lattice points strictly inside the triangle (by edge functions).
std::set<SignPoint> StrictInterior(Point a, Point b, Point c) {
  auto side = [](Point p, Point q, int x, int y) {
    return (q.x - p.x) * (y - p.y) - (q.y - p.y) * (x - p.x);
  };
  std::set<SignPoint> points;
  for (int x = -31; x <= 32; ++x) {
    for (int y = -31; y <= 32; ++y) {
      const int s1 = side(a, b, x, y), s2 = side(b, c, x, y), s3 = side(c, a, x, y);
      // All three edge functions having one sign means the point is strictly inside, whatever the
      // vertex order. A zero marks a point on an edge line, and such a point is left out.
      if ((s1 > 0 && s2 > 0 && s3 > 0) || (s1 < 0 && s2 < 0 && s3 < 0)) points.insert({x, y});
    }
  }
  return points;
}

double SegmentDistance(Point p, Point q, double x, double y) {
  const double dx = q.x - p.x, dy = q.y - p.y;
  const double length2 = dx * dx + dy * dy;
  // t is where (x, y) projects onto the segment, clamped to its ends. A zero-length segment uses t
  // = 0, which gives the distance to p.
  double t = length2 == 0 ? 0 : ((x - p.x) * dx + (y - p.y) * dy) / length2;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(x - (p.x + t * dx), y - (p.y + t * dy));
}

// 0 inside the triangle, else the distance to its nearest edge.
double DistanceOutside(Point a, Point b, Point c, int x, int y) {
  // Points on an edge are not in the strict interior, so they take this branch, where their
  // distance to that edge is 0.
  if (!StrictInterior(a, b, c).count({x, y})) {
    return std::min(
        {SegmentDistance(a, b, x, y), SegmentDistance(b, c, x, y), SegmentDistance(c, a, x, y)});
  }
  return 0;
}

TEST(Shapes, FillTriangleFillsWithoutGapsOrSpill) {
  struct Case {
    Point p1, p2, p3;
  };
  // The cases include the same triangle in two vertex orders, corners off the grid, a sliver only
  // 2 high, and a triangle pointing left.
  const Case cases[] = {{{-10, -10}, {10, -8}, {0, 15}}, {{0, 0}, {20, 3}, {5, 25}},
                        {{-20, 5}, {-20, -5}, {10, 0}},  {{10, 0}, {-20, 5}, {-20, -5}},
                        {{-5, -20}, {-3, 20}, {6, 0}},   {{-40, 0}, {50, 10}, {0, -45}},
                        {{0, 0}, {30, 1}, {15, 2}},      {{5, 5}, {5, -5}, {-5, 0}}};
  const Shapes shapes;
  for (const Case& c : cases) {
    LedFrame frame;
    shapes.FillTriangle(frame, c.p1, c.p2, c.p3, true);
    const auto lit = LitPoints(frame);
    // No gaps: every lattice point strictly inside must be lit.
    for (const auto& point : StrictInterior(c.p1, c.p2, c.p3)) {
      EXPECT_TRUE(lit.count(point)) << point.first << "," << point.second;
    }
    // No spill: each lit point lies within 1 of the triangle.
    for (const auto& [x, y] : lit) {
      EXPECT_LE(DistanceOutside(c.p1, c.p2, c.p3, x, y), 1.0) << x << "," << y;
    }
    for (const Point corner : {c.p1, c.p2, c.p3}) {
      const bool onGrid = corner.x >= -31 && corner.x <= 32 && corner.y >= -31 && corner.y <= 32;
      if (onGrid) {
        EXPECT_TRUE(lit.count({corner.x, corner.y}));
      }
    }
  }
}

TEST(Shapes, DegenerateTrianglesDrawOnlyTheirEdges) {
  struct Case {
    Point p1, p2, p3;
  };
  // Collinear corners, a repeated corner, and a first corner equal to the third must each draw
  // exactly the three edge lines.
  const Case cases[] = {{{-10, 3}, {10, 3}, {2, 3}},
                        {{4, -9}, {4, 9}, {4, 0}},
                        {{0, 0}, {0, 0}, {12, 7}},
                        {{-3, 5}, {9, -2}, {9, -2}},
                        {{-8, -8}, {8, 8}, {-8, -8}}};
  const Shapes shapes;
  for (const Case& c : cases) {
    LedFrame triangle;
    shapes.FillTriangle(triangle, c.p1, c.p2, c.p3, true);
    LedFrame edges;
    shapes.DrawLine(edges, c.p1, c.p2, true);
    shapes.DrawLine(edges, c.p2, c.p3, true);
    shapes.DrawLine(edges, c.p3, c.p1, true);
    EXPECT_EQ(triangle, edges);
  }
}

TEST(Shapes, TriangleWithLeftAndMiddleInOneColumnFillsTheRest) {
  const Shapes shapes;
  LedFrame frame;
  // Two corners share column x = 0. Each column from 1 to 19 must still be one unbroken run that
  // crosses y = 0.
  shapes.FillTriangle(frame, {0, 10}, {0, -10}, {20, 0}, true);
  const auto lit = LitPoints(frame);
  for (int x = 1; x < 20; ++x) {
    // Every column between is a solid run from the lower to the upper edge.
    int low = 100, high = -100, count = 0;
    for (const auto& [px, py] : lit) {
      if (px != x) continue;
      low = std::min(low, py);
      high = std::max(high, py);
      ++count;
    }
    EXPECT_EQ(count, high - low + 1) << x;
    EXPECT_GE(high, 0);
    EXPECT_LE(low, 0);
  }
  EXPECT_EQ(lit.count({0, 0}), 1u);
}

TEST(Shapes, ParallelogramsHaveNoGaps) {
  const Shapes shapes;
  LedFrame square;
  // The arguments are one corner and its two neighbours, so (0,0), (5,0) and (0,3) fill the box
  // with x from 0 to 5 and y from 0 to 3.
  shapes.FillParallelogram(square, {0, 0}, {5, 0}, {0, 3}, true);
  EXPECT_EQ(LitPoints(square), Box(0, 5, 0, 3));

  LedFrame slanted;
  shapes.FillParallelogram(slanted, {-10, -10}, {7, 4}, {-14, 2}, true);
  const auto lit = LitPoints(slanted);
  // d = b + c - a = (7 - 14 + 10, 4 + 2 + 10) = (3, 16), the fourth corner. The interior is taken
  // as two triangles split along a-d, and points on that diagonal are not checked.
  const Point a{-10, -10}, b{7, 4}, c{-14, 2}, d{3, 16};
  auto inside = StrictInterior(a, b, d);
  for (const auto& point : StrictInterior(a, d, c)) inside.insert(point);
  for (const auto& point : inside) {
    EXPECT_TRUE(lit.count(point)) << point.first << "," << point.second;
  }
}

// A width of 0 reduces to a line; its one-point walk counts as a minor step,
// so the gap-filling line adds one LED above it.
TEST(Shapes, RotatedRectanglesCoverTheirExactArea) {
  struct Case {
    Point centre;
    int height, width, angle;
    std::set<SignPoint> area;
  };
  // At angle 0, a width of 18 spans x from -8 to 9 and a height of 10 spans y from -4 to 5: half
  // minus one below the centre and half above it. At 90 degrees the extents swap, and 64 by 64
  // fills the whole grid.
  const Case cases[] = {
      {{0, 0}, 10, 18, 0, Box(-8, 9, -4, 5)},     {{0, 0}, 10, 18, 90, Box(-4, 5, -8, 9)},
      {{0, 0}, 10, 18, 180, Box(-8, 9, -4, 5)},   {{5, -3}, 10, 18, 0, Box(-3, 14, -7, 2)},
      {{0, 0}, 32, 32, 0, Box(-15, 16, -15, 16)}, {{0, 0}, 4, 0, 0, Box(0, 0, -1, 3)},
      {{0, 0}, 64, 64, 0, Box(-31, 32, -31, 32)},
  };
  const Shapes shapes;
  for (const Case& c : cases) {
    LedFrame frame;
    shapes.DrawRotatedRectangle(frame, c.centre, static_cast<uint8_t>(c.height),
                                static_cast<uint8_t>(c.width), c.angle, true, true);
    EXPECT_EQ(LitPoints(frame), c.area) << c.height << "x" << c.width << " @" << c.angle;
  }
}

TEST(Shapes, RectangleOutlineIsTheRimOfTheFilledOne) {
  const Shapes shapes;
  LedFrame outline;
  shapes.DrawRotatedRectangle(outline, {0, 0}, 10, 18, 0, true, false);
  // The rim is the filled box minus the box one LED smaller on each side.
  const auto full = Box(-8, 9, -4, 5);
  const auto inner = Box(-7, 8, -3, 4);
  std::set<SignPoint> rim;
  for (const auto& point : full) {
    if (!inner.count(point)) rim.insert(point);
  }
  EXPECT_EQ(LitPoints(outline), rim);
  LedFrame nothing;
  // Zero height and zero width draw nothing, even when filled.
  shapes.DrawRotatedRectangle(nothing, {0, 0}, 0, 0, 45, true, true);
  EXPECT_EQ(LitCount(nothing), 0);
}

TEST(Shapes, TiltFlattensTheRectangle) {
  const Shapes shapes;
  LedFrame flat;
  // Tilted by 60 degrees the width shrinks to cos 60 = half.
  shapes.DrawRectangle(flat, {0, 0}, 16, 32, 0, 0, 30, true, true);
  // Measures the horizontal extent of the lit points, which must come out at 16 columns.
  int xmin = 99, xmax = -99;
  for (const auto& [x, y] : LitPoints(flat)) {
    xmin = std::min(xmin, x);
    xmax = std::max(xmax, x);
  }
  EXPECT_EQ(xmax - xmin + 1, 16);
}

TEST(Shapes, BitmapPlacementAndBitOrder) {
  const Shapes shapes;
  const std::vector<uint16_t> full(16, 0xFFFF);
  LedFrame frame;
  // A 16 by 16 block placed at (0, 15) spans x from -7 to 8 and y from 8 to 23, the same
  // half-minus-one rule as for rectangles.
  shapes.DrawBitmap(frame, {0, 15}, full, 16, true);
  EXPECT_EQ(LitPoints(frame), Box(-7, 8, 8, 23));

  // With three rows, row 0 lands at y = 1 and row 2 at y = -1. Bit 15 is the leftmost column, x =
  // -7, and bit 0 the rightmost, x = 8.
  const std::vector<uint16_t> corners = {0x8000, 0x0000, 0x0001};
  LedFrame marks;
  shapes.DrawBitmap(marks, {0, 0}, corners, 16, true);
  EXPECT_EQ(LitPoints(marks), (std::set<SignPoint>{{-7, 1}, {8, -1}}));

  // With width 5 only the low five bits count: bit 4 is x = -2 and bit 0 is x = 2. The upper byte
  // of 0xFF10 therefore draws nothing.
  const std::vector<uint16_t> narrow = {0xFF10, 0x0001};
  LedFrame small;
  shapes.DrawBitmap(small, {0, 0}, narrow, 5, true);
  EXPECT_EQ(LitPoints(small), (std::set<SignPoint>{{-2, 1}, {2, 0}}));

  LedFrame lit;
  lit.Fill();
  // Drawing with false clears the two set bits from a lit frame, which leaves 4094.
  shapes.DrawBitmap(lit, {0, 0}, corners, 16, false);
  EXPECT_EQ(LitCount(lit), 4094);
}

TEST(Shapes, SaveAndRestoreARectangle) {
  const Shapes shapes;
  LedFrame frame;
  shapes.FillTriangle(frame, {-20, -6}, {20, 0}, {0, 8}, true);
  const LedFrame original = frame;
  const auto& text = shapes.TextWindow();
  const Point lowerLeft{text.xmin, text.ymin};
  const Point upperRight{text.xmax, text.ymax};
  // The store takes one word per column of the window.
  std::vector<uint32_t> store(text.xmax - text.xmin + 1);
  shapes.SaveRect(frame, lowerLeft, upperRight, store);
  frame.Fill();
  shapes.RestoreRect(frame, lowerLeft, upperRight, store);
  for (int x = -31; x <= 32; ++x) {
    for (int y = -31; y <= 32; ++y) {
      const bool inside = x >= text.xmin && x <= text.xmax && y >= text.ymin && y <= text.ymax;
      const bool expected = inside ? original.Lit(x + 31, 32 - y) : true;
      EXPECT_EQ(frame.Lit(x + 31, 32 - y), expected) << x << "," << y;
    }
  }
  // A store shorter than the rectangle keeps and restores only what fits.
  std::vector<uint32_t> shortStore(2, 0xFFFFFFFF);
  LedFrame dark;
  // With two words, only columns x = 0 and x = 1 are written, each over all four rows, from the
  // all-ones words.
  shapes.RestoreRect(dark, {0, 0}, {9, 3}, shortStore);
  EXPECT_EQ(LitPoints(dark), Box(0, 1, 0, 3));
}

// Copying a window between frames gives what saving it from one frame and
// restoring it onto the other gives, in every model and every window of at
// most 32 rows, whatever the two frames hold.
TEST(Shapes, CopyWindowPutsBackWhatSaveAndRestoreWould) {
  // A fixed seed makes the scrambled frames the same on every run, while saved and before still
  // differ from each other.
  uint32_t seed = 12345;
  auto scrambled = [&seed] {
    LedFrame frame;
    for (auto& word : frame.words) {
      seed = seed * 1103515245u + 12345;
      word = static_cast<uint16_t>(seed >> 8);
    }
    return frame;
  };
  for (int model = 1; model <= 3; ++model) {
    const Shapes shapes(model);
    for (const render::SignWindow& window : shapes.AllWindows()) {
      // Only windows of at most 32 rows are checked, matching the 32 bits of each store word.
      if (window.ymax - window.ymin + 1 > 32) continue;
      const LedFrame saved = scrambled();
      const LedFrame before = scrambled();
      std::vector<uint32_t> store(64);
      shapes.SaveRect(saved, {window.xmin, window.ymin}, {window.xmax, window.ymax}, store);
      LedFrame restored = before;
      shapes.RestoreRect(restored, {window.xmin, window.ymin}, {window.xmax, window.ymax}, store);
      LedFrame copied = before;
      shapes.CopyWindow(saved, copied, window);
      EXPECT_EQ(copied, restored) << "model " << model << " window from " << int(window.xmin) << ","
                                  << int(window.ymin);
      // This relies on the two scrambled frames differing inside the window.
      EXPECT_NE(copied, before);
    }
  }
}

TEST(Shapes, WedgeSpreadsFromItsApexTowardItsDirection) {
  const Shapes shapes;
  LedFrame frame;
  // The apex is on the bottom row, with a half-angle of 10, pointing at 90 degrees, straight up.
  // The wedge must reach the top row at y = 32.
  shapes.DrawWedge(frame, {0, -31}, 10, 90, true);
  const auto lit = LitPoints(frame);
  EXPECT_TRUE(lit.count({0, -31}));
  EXPECT_TRUE(lit.count({0, 32}));
  for (const auto& [x, y] : lit) {
    // Within the 10 degree half-angle (plus a rounding margin) of straight up.
    EXPECT_LE(std::abs(x), (y + 31) * std::tan(12 * std::numbers::pi / 180) + 1.5) << x << "," << y;
  }
}

TEST(Shapes, StarsStayWithinTheirRadius) {
  const Shapes shapes;
  LedFrame rotated;
  // Every lit point must lie within 12 of the centre, and a first argument of 0 must draw nothing.
  shapes.DrawRotatedStar(rotated, 7, 12, 5, 0, true, true);
  EXPECT_GT(LitCount(rotated), 0);
  for (const auto& [x, y] : LitPoints(rotated)) EXPECT_LE(std::hypot(x, y), 12.0);
  LedFrame none;
  shapes.DrawRotatedStar(none, 0, 12, 5, 0, true, true);
  EXPECT_EQ(LitCount(none), 0);
  LedFrame star;
  // The outline must include the point (5, 0) and stay within 21 of the centre.
  shapes.DrawStar(star, 5, 21, 5, 72, true, false);
  EXPECT_TRUE(LitPoints(star).count({5, 0}));
  for (const auto& [x, y] : LitPoints(star)) EXPECT_LE(std::hypot(x, y), 21.0);
}

}  // namespace
