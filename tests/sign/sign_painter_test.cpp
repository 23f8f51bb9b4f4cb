/*
 * Tests SignPainter against a RecordingSurface, which records every fill call and answers PixelAt
 * from what was filled. PaintSign and PaintSignOnCanvas draw a background rectangle and then the
 * face polygon. ShowFrame reads each LED's probe pixel back and redraws only the LEDs whose lit
 * state differs from the frame. ShowFrameOnCanvas draws every LED, placed for the canvas size it
 * is given. Tests that use ShowFrame call PaintSign first, so the read-back starts from a dark
 * face, and they clear the recorded calls so that counts cover only the frame.
 */
#include "render/sign_painter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "platform/recording_surface.h"
#include "sign/led_boxes.h"

namespace {

using platform::Colour;
using platform::RecordingSurface;
using render::LedFrame;
using render::SignPainter;

using sign_test::kBlack;
using sign_test::kWhite;
constexpr Colour kInner = platform::MakeColour(255, 0, 0);
// The outer colour is a green distinct from every colour that LedColour maps to.
constexpr Colour kOuter = platform::MakeColour(0, 128, 0);

using sign_test::AllOn;
using sign_test::Box;
using sign_test::BoxOf;
using sign_test::EllipseBoxes;
using sign_test::OneLed;

// ---------------------------------------------------------------------------

struct ModelCase {
  int model;  // as passed to the constructor
  size_t leds;
  size_t outer;
};

class AllOnesFrame : public testing::TestWithParam<ModelCase> {};

TEST_P(AllOnesFrame, LightsEveryLedOnceInTheColourOfItsPart) {
  const ModelCase& expected = GetParam();
  // Both drawing paths must give the same counts. After PaintSign every LED reads dark, so
  // ShowFrame redraws all of them for an all-on frame.
  for (bool redrawChanged : {false, true}) {
    SCOPED_TRACE(redrawChanged ? "ShowFrame" : "ShowFrameOnCanvas");
    SignPainter leds(350, kInner, kOuter, expected.model);
    RecordingSurface surface(380, 380);
    leds.PaintSign(surface, kBlack, kWhite);
    surface.ClearCalls();
    if (redrawChanged) {
      leds.ShowFrame(AllOn(), surface);
    } else {
      leds.ShowFrameOnCanvas(AllOn(), surface, 380, 380);
    }
    EXPECT_EQ(surface.CountEllipses(), expected.leds);
    EXPECT_EQ(surface.CountEllipses(kOuter), expected.outer);
    EXPECT_EQ(surface.CountEllipses(kInner), expected.leds - expected.outer);
    const std::vector<Box> boxes = EllipseBoxes(surface);
    // Putting the boxes in a set shows that no LED is drawn twice and no two LEDs share a box.
    EXPECT_EQ(std::set<Box>(boxes.begin(), boxes.end()).size(), expected.leds);
  }
}

INSTANTIATE_TEST_SUITE_P(Models, AllOnesFrame,
                         testing::Values(ModelCase{1, 1088, 468}, ModelCase{2, 1892, 612},
                                         ModelCase{3, 3072, 960},
                                         // No geometry: drawn as model 1.
                                         ModelCase{0, 1088, 468}, ModelCase{4, 1088, 468},
                                         ModelCase{-3, 1088, 468}));

TEST(SignPainter, ModelWithoutGeometryIsDrawnAsModelOne) {
  for (int model : {1, 2, 3, 0, 4, -1}) {
    // Models outside 1 to 3 fall back to model 1.
    const int expected = model >= 1 && model <= 3 ? model : 1;
    EXPECT_EQ(SignPainter(350, kInner, kOuter, model).Model(), expected) << model;
  }
}

// ---------------------------------------------------------------------------

struct LedPlace {
  int model;
  unsigned size;
  int width;  // of the surface, also used as its height
  int column;
  int row;
  int left;  // expected box corner
  int top;
};

TEST(SignPainter, PlacesLedsByTruncatingSinglePrecisionPitches) {
  const LedPlace cases[] = {
      // Model 1 at 350: pitch 8.75, x0 = 175 - 2 - 20 * 8.75 = -2; -2 + 13 * 8.75 = 111.75.
      {1, 350, 350, 11, 24, -2, 111},
      // -2 + 41 * 8.75 = 356.75: truncated, not rounded.
      {1, 350, 350, 52, 39, 356, 243},
      // An odd width halves downward: 371 / 2 = 185, x0 = 8.
      {1, 350, 371, 52, 24, 366, 121},
      // Negative positions truncate toward zero: -27 + 8.75 = -18.25.
      {1, 350, 300, 12, 24, -18, 86},
      // 80 / 52 held in single precision is a hair above 20 / 13, so 26
      // pitches pass 40 and x0 = trunc(7.99...) = 7 (8 in double); the
      // last column lands at 88 (89 in double).
      {2, 80, 100, 5, 21, 7, 31},
      {2, 80, 100, 58, 42, 88, 63},
      {3, 350, 380, 63, 47, 368, 278},
      {2, 350, 380, 58, 21, 369, 120},
  };

  for (const LedPlace& c : cases) {
    SCOPED_TRACE(testing::Message() << "model " << c.model << " size " << c.size << " on "
                                    << c.width << ", LED " << c.column << "," << c.row);
    SignPainter leds(c.size, kInner, kOuter, c.model);
    const Box box = BoxOf(leds, c.column, c.row, c.width, c.width);
    EXPECT_EQ(box.left, c.left);
    EXPECT_EQ(box.top, c.top);
    // ShowFrame places the lit LED at the same spot.
    RecordingSurface surface(c.width, c.width);
    leds.ShowFrame(OneLed(c.column, c.row), surface);
    // Only lit colours are counted, so the check holds whatever ShowFrame draws in black for the
    // other LEDs of this unpainted surface.
    ASSERT_EQ(surface.CountEllipses(kInner) + surface.CountEllipses(kOuter), 1u);
    for (const auto& call : surface.Calls()) {
      if (call.colour != kBlack) {
        EXPECT_EQ(Box({call.left, call.top, call.right, call.bottom}), box);
      }
    }
  }
}

// ---------------------------------------------------------------------------

struct ScaleCase {
  unsigned size;
  int diameter;
  int probe;  // offset of the pixel read back inside the LED's box
};

class Scales : public testing::TestWithParam<ScaleCase> {};

TEST_P(Scales, EveryLedIsADiameterSquareBox) {
  const ScaleCase& c = GetParam();
  // The side is 1.2 times the size plus 40, in integer arithmetic: 350 gives 460 and 191 gives
  // 269.
  const int side = static_cast<int>(c.size) * 12 / 10 + 40;
  SignPainter leds(c.size, kInner, kOuter, 2);
  RecordingSurface surface(side, side);
  leds.ShowFrameOnCanvas(AllOn(), surface, side, side);
  for (const Box& box : EllipseBoxes(surface)) {
    // The diameter steps from 2 to 3 between sizes 191 and 192.
    ASSERT_EQ(box.right - box.left, c.diameter);
    ASSERT_EQ(box.bottom - box.top, c.diameter);
  }
}

TEST_P(Scales, ShowFrameJudgesAnLedByItsProbePixelAlone) {
  const ScaleCase& c = GetParam();
  const int side = static_cast<int>(c.size) * 12 / 10 + 40;
  SignPainter leds(c.size, kInner, kOuter, 1);
  const Box first = BoxOf(leds, 11, 24, side, side);  // the first LED drawn
  RecordingSurface surface(side, side);
  leds.PaintSign(surface, kBlack, kWhite);
  surface.ClearCalls();

  leds.ShowFrame(LedFrame{}, surface);
  EXPECT_EQ(surface.CountEllipses(), 0u) << "a fresh sign reads as dark";

  // A mark beside the probe pixel, still inside the LED, changes nothing.
  surface.FillRectangle(first.left + c.probe + 1, first.top + c.probe, first.left + c.probe + 2,
                        first.top + c.probe + 1, kWhite);
  surface.ClearCalls();
  leds.ShowFrame(LedFrame{}, surface);
  EXPECT_EQ(surface.CountEllipses(), 0u);

  // A mark on the probe pixel makes that one LED read as lit: it is darkened.
  surface.FillRectangle(first.left + c.probe, first.top + c.probe, first.left + c.probe + 1,
                        first.top + c.probe + 1, kWhite);
  surface.ClearCalls();
  leds.ShowFrame(LedFrame{}, surface);
  ASSERT_EQ(surface.CountEllipses(), 1u);
  EXPECT_EQ(EllipseBoxes(surface)[0], first);
  EXPECT_EQ(surface.CountEllipses(kBlack), 1u);
}

INSTANTIATE_TEST_SUITE_P(Sizes, Scales,
                         testing::Values(ScaleCase{350, 5, 2}, ScaleCase{80, 2, 0},
                                         ScaleCase{100, 2, 0}, ScaleCase{191, 2, 0},
                                         ScaleCase{192, 3, 1}, ScaleCase{640, 10, 5}));

// ---------------------------------------------------------------------------

TEST(SignPainter, FaceOutlineHugsTheOutermostLeds) {
  struct Case {
    int model;
    unsigned size;
    int width;
    int height;
  };
  // Unequal widths and heights keep x and y apart, and the 80-size case checks the outline at a
  // small scale.
  const Case cases[] = {
      {1, 350, 380, 380}, {2, 350, 400, 390}, {3, 350, 375, 381}, {1, 80, 96, 90}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "model " << c.model << " size " << c.size);
    SignPainter leds(c.size, kInner, kOuter, c.model);
    const render::SignGeometry& g = *render::GeometryOfModel(c.model);
    const int lf = g.longFirst, ll = g.longLast, sf = g.shortFirst, sl = g.shortLast;
    auto box = [&](int column, int row) { return BoxOf(leds, column, row, c.width, c.height); };
    // Each outline corner is taken from an edge of the box of the LED at that bar corner. Left and
    // top edges are used for first positions, and right and bottom edges for last ones.
    const int xLongFirst = box(lf, sf).left;
    const int yShortFirst = box(lf, sf).top;
    const int xShortFirst = box(sf, lf).left;
    const int yLongFirst = box(sf, lf).top;
    const int xShortLastEnd = box(sl, lf).right;
    const int xLongLastEnd = box(ll, sf).right;
    const int yShortLastEnd = box(ll, sl).bottom;
    const int yLongLastEnd = box(sf, ll).bottom;
    // The face's twelve corners, starting at the top left of the horizontal bar and going
    // clockwise on screen.
    const std::vector<platform::Point> expected = {
        {xLongFirst, yShortFirst},     {xShortFirst, yShortFirst},
        {xShortFirst, yLongFirst},     {xShortLastEnd, yLongFirst},
        {xShortLastEnd, yShortFirst},  {xLongLastEnd, yShortFirst},
        {xLongLastEnd, yShortLastEnd}, {xShortLastEnd, yShortLastEnd},
        {xShortLastEnd, yLongLastEnd}, {xShortFirst, yLongLastEnd},
        {xShortFirst, yShortLastEnd},  {xLongFirst, yShortLastEnd},
    };

    // The surface is 30 pixels larger than the canvas, so the background and the outline must
    // follow the given width and height, not the surface's.
    RecordingSurface surface(c.width + 30, c.height + 30);
    leds.PaintSignOnCanvas(surface, kBlack, kWhite, c.width, c.height);
    // PaintSignOnCanvas makes exactly two calls: the background rectangle first, then the face
    // polygon.
    ASSERT_EQ(surface.Calls().size(), 2u);
    const auto& background = surface.Calls()[0];
    EXPECT_EQ(background.shape, RecordingSurface::Shape::Rectangle);
    EXPECT_EQ(Box({background.left, background.top, background.right, background.bottom}),
              Box({0, 0, c.width, c.height}));
    EXPECT_EQ(background.colour, kWhite);
    const auto& face = surface.Calls()[1];
    EXPECT_EQ(face.shape, RecordingSurface::Shape::Polygon);
    EXPECT_EQ(face.colour, kBlack);
    EXPECT_EQ(face.points, expected);
    // Outline() returns the same points that were drawn.
    EXPECT_EQ(std::vector<platform::Point>(leds.Outline().begin(), leds.Outline().end()), expected);
  }
}

TEST(SignPainter, PaintSignTakesTheSizeOfTheSurface) {
  SignPainter leds(350, kInner, kOuter, 1);
  RecordingSurface surface(390, 370);
  leds.PaintSign(surface, kBlack, kWhite);
  const auto& background = surface.Calls().at(0);
  EXPECT_EQ(Box({background.left, background.top, background.right, background.bottom}),
            Box({0, 0, 390, 370}));
  EXPECT_EQ(surface.PixelAt(0, 0), kWhite);
  EXPECT_EQ(surface.PixelAt(389, 369), kWhite);
  // (195,185) is the middle of a 390 by 370 surface, inside the face.
  EXPECT_EQ(surface.PixelAt(195, 185), kBlack);  // middle of the face
}

// ---------------------------------------------------------------------------

struct DarkCase {
  int model;
  unsigned size;
  int side;
  Colour face;  // also the unlit colour, as the owners use them
  Colour background;
  size_t leds;
};

class DarkFrame : public testing::TestWithParam<DarkCase> {};

TEST_P(DarkFrame, ShowFrameLeavesAFreshSignAloneAndShowFrameOnCanvasDrawsEveryLedUnlit) {
  const DarkCase& c = GetParam();
  SignPainter leds(c.size, kInner, kOuter, c.model);
  // The unlit colour is set to the face colour, so on a freshly painted sign ShowFrame finds every
  // LED already dark.
  leds.SetOffColour(c.face);
  RecordingSurface surface(c.side, c.side);
  leds.PaintSign(surface, c.face, c.background);
  surface.ClearCalls();

  leds.ShowFrame(LedFrame{}, surface);
  EXPECT_EQ(surface.CountEllipses(), 0u);

  leds.ShowFrameOnCanvas(LedFrame{}, surface, c.side, c.side);
  EXPECT_EQ(surface.CountEllipses(), c.leds);
  // In the last case the face is white like the background, and every LED is still drawn in that
  // unlit colour.
  EXPECT_EQ(surface.CountEllipses(c.face), c.leds);
}

INSTANTIATE_TEST_SUITE_P(Owners, DarkFrame,
                         testing::Values(DarkCase{1, 350, 380, kBlack, kWhite, 1088},
                                         DarkCase{2, 350, 380, kBlack, kWhite, 1892},
                                         DarkCase{3, 350, 380, kBlack, kWhite, 3072},
                                         DarkCase{1, 80, 90, kBlack, kWhite, 1088},
                                         DarkCase{1, 80, 90, kWhite, kWhite, 1088}));

TEST(SignPainter, BitsOutsideThePlusNeverDraw) {
  for (int model : {1, 2, 3}) {
    SCOPED_TRACE(testing::Message() << "model " << model);
    const render::SignGeometry& geometry = *render::GeometryOfModel(model);
    LedFrame outside;
    for (int column = 0; column < 64; ++column) {
      // This frame is lit exactly where the model has no LED.
      for (int row = 0; row < 64; ++row) outside.Set(column, row, !geometry.HasLed(column, row));
    }
    // (0,0) is outside the plus in every model, so the frame is not empty.
    ASSERT_TRUE(outside.Lit(0, 0));

    SignPainter leds(350, kInner, kOuter, model);
    RecordingSurface surface(380, 380);
    leds.PaintSign(surface, kBlack, kWhite);
    surface.ClearCalls();
    leds.ShowFrame(outside, surface);
    EXPECT_EQ(surface.CountEllipses(), 0u);

    leds.ShowFrameOnCanvas(outside, surface, 380, 380);
    // ShowFrameOnCanvas still draws every real LED, unlit, so only the lit colours must be absent.
    EXPECT_EQ(surface.CountEllipses(kInner) + surface.CountEllipses(kOuter), 0u);
  }
}

TEST(SignPainter, ShowFrameRedrawsOnlyLedsThatChangedState) {
  SignPainter leds(350, kInner, kOuter, 1);
  RecordingSurface surface(380, 380);
  leds.PaintSign(surface, kBlack, kWhite);
  leds.ShowFrame(AllOn(), surface);

  // A lit LED is never repainted, not even for another lit colour.
  SignPainter recoloured(350, platform::MakeColour(0, 0, 255), kOuter, 1);
  surface.ClearCalls();
  recoloured.ShowFrame(AllOn(), surface);
  EXPECT_EQ(surface.CountEllipses(), 0u);

  LedFrame oneOff = AllOn();
  // (31,32) is an inner LED. Turning it off redraws it alone, in black, at its own box.
  oneOff.Set(31, 32, false);
  surface.ClearCalls();
  leds.ShowFrame(oneOff, surface);
  ASSERT_EQ(surface.CountEllipses(), 1u);
  EXPECT_EQ(surface.CountEllipses(kBlack), 1u);
  EXPECT_EQ(EllipseBoxes(surface)[0], BoxOf(leds, 31, 32, 380, 380));

  surface.ClearCalls();
  // Lighting it again redraws only that LED, in the inner colour.
  leds.ShowFrame(AllOn(), surface);
  ASSERT_EQ(surface.CountEllipses(), 1u);
  EXPECT_EQ(surface.CountEllipses(kInner), 1u);
}

// ---------------------------------------------------------------------------

TEST(SignPainter, ShowFrameOnCanvasFollowsANewWidthOrHeight) {
  struct Case {
    unsigned size;
    int width, height;        // first call
    int newWidth, newHeight;  // second call, same surface
  };
  // Sizes whose half extent is a whole number of pixels, so the LEDs move by
  // exactly the change of the half width and half height.
  const Case cases[] = {
      {350, 380, 380, 430, 400}, {80, 90, 90, 91, 120}, {350, 380, 380, 380, 350}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.newWidth << "x" << c.newHeight);
    SignPainter leds(c.size, kInner, kOuter, 1);
    RecordingSurface surface(500, 500);
    leds.ShowFrameOnCanvas(AllOn(), surface, c.width, c.height);
    const std::vector<Box> before = EllipseBoxes(surface);
    surface.ClearCalls();
    leds.ShowFrameOnCanvas(AllOn(), surface, c.newWidth, c.newHeight);
    const std::vector<Box> after = EllipseBoxes(surface);
    ASSERT_EQ(before.size(), after.size());
    // Halves are taken in integer arithmetic: going from 90 by 90 to 91 by 120 gives dx = 45 − 45
    // = 0 and dy = 60 − 45 = 15.
    const int dx = c.newWidth / 2 - c.width / 2;
    const int dy = c.newHeight / 2 - c.height / 2;
    for (size_t i = 0; i < before.size(); ++i) {
      ASSERT_EQ(after[i], Box({before[i].left + dx, before[i].top + dy, before[i].right + dx,
                               before[i].bottom + dy}))
          << i;
    }
  }
}

TEST(SignPainter, ShowFrameOnCanvasUsesTheGivenSizeNotTheSurfaces) {
  SignPainter leds(350, kInner, kOuter, 3);
  RecordingSurface exact(380, 380);
  RecordingSurface larger(600, 500);
  leds.ShowFrameOnCanvas(AllOn(), exact, 380, 380);
  leds.ShowFrameOnCanvas(AllOn(), larger, 380, 380);
  // Boxes depend only on the given width and height, so the larger surface gets the same calls.
  EXPECT_EQ(EllipseBoxes(larger), EllipseBoxes(exact));
}

// ---------------------------------------------------------------------------

TEST(SignPainter, FittingSizeKeepsEveryLedInside) {
  for (int model : {1, 2, 3}) {
    for (int side : {80, 350, 513}) {
      SCOPED_TRACE(testing::Message() << "model " << model << " side " << side);
      // FittingSize is the largest size whose LEDs all fit in the given canvas. It is checked both
      // ways, with size + 1 poking out.
      const unsigned size = SignPainter::FittingSize(model, side, side);
      ASSERT_GT(size, 0u);
      ASSERT_LE(size, static_cast<unsigned>(side));
      // Returns the box that bounds every LED drawn at size s.
      auto extent = [&](unsigned s) {
        SignPainter leds(s, kInner, kOuter, model);
        RecordingSurface surface(side, side);
        leds.ShowFrameOnCanvas(AllOn(), surface, side, side);
        Box all = EllipseBoxes(surface).front();
        for (const Box& b : EllipseBoxes(surface)) {
          all = {std::min(all.left, b.left), std::min(all.top, b.top), std::max(all.right, b.right),
                 std::max(all.bottom, b.bottom)};
        }
        return all;
      };
      const Box inside = extent(size);
      EXPECT_GE(inside.left, 0);
      EXPECT_GE(inside.top, 0);
      EXPECT_LE(inside.right, side);
      EXPECT_LE(inside.bottom, side);
      // When the size already equals the side, there is no larger size to try.
      if (size < static_cast<unsigned>(side)) {
        const Box larger = extent(size + 1);
        EXPECT_TRUE(larger.left < 0 || larger.top < 0 || larger.right > side ||
                    larger.bottom > side);
      }
    }
  }
}

}  // namespace
