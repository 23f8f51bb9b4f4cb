/*
 * Checks the per-model LED layout on the 64 by 64 frame grid through HasLed and IsInner. For
 * models 1 to 3 it counts the LEDs in total, in the inner field and in the ring, and it checks
 * that the inner field is exactly the set of LEDs fully surrounded, `border` steps deep, by other
 * LEDs. It also pins the corner positions of both bars of each plus, shows that other model
 * numbers have no geometry, and maps LedColour's numbers to colours.
 */
#include "render/sign_geometry.h"

#include <gtest/gtest.h>

#include "render/led_frame.h"

namespace {

// The outer count must equal leds minus inner; for model 1, 1088 = 620 + 468.
struct ModelCounts {
  int model;
  int leds;
  int inner;
  int outer;
};

class SignGeometryModels : public testing::TestWithParam<ModelCounts> {};

TEST_P(SignGeometryModels, CountsLedsOfTheFieldAndOfTheRing) {
  const ModelCounts& expected = GetParam();
  const render::SignGeometry* geometry = render::GeometryOfModel(expected.model);
  ASSERT_NE(geometry, nullptr);
  int leds = 0;
  int inner = 0;
  for (int column = 0; column < render::kFrameColumns; ++column) {
    for (int row = 0; row < render::kFrameRows; ++row) {
      leds += geometry->HasLed(column, row) ? 1 : 0;
      inner += geometry->IsInner(column, row) ? 1 : 0;
    }
  }
  EXPECT_EQ(leds, expected.leds);
  EXPECT_EQ(inner, expected.inner);
  EXPECT_EQ(leds - inner, expected.outer);
}

// The ring is `border` LEDs wide everywhere, inner corners included: an LED
// is in the inner field exactly when every grid position within `border`
// steps (rows, columns and diagonals) carries an LED.
TEST_P(SignGeometryModels, InnerFieldIsWhatLiesBorderStepsInsideThePlus) {
  const render::SignGeometry& geometry = *render::GeometryOfModel(GetParam().model);
  const int b = geometry.border;
  // This tests a square of (2b+1) by (2b+1) positions around the LED; for a border of 2 that is 25
  // positions.
  auto surrounded = [&](int column, int row) {
    for (int dc = -b; dc <= b; ++dc) {
      for (int dr = -b; dr <= b; ++dr) {
        const int c = column + dc;
        const int r = row + dr;
        // Positions off the grid count as missing, so an LED within `border` of the grid edge is
        // never inner.
        if (c < 0 || r < 0 || c >= 64 || r >= 64 || !geometry.HasLed(c, r)) return false;
      }
    }
    return true;
  };
  for (int column = 0; column < 64; ++column) {
    for (int row = 0; row < 64; ++row) {
      // A position without an LED must never be reported as inner.
      if (!geometry.HasLed(column, row)) {
        EXPECT_FALSE(geometry.IsInner(column, row)) << column << "," << row;
        continue;
      }
      EXPECT_EQ(geometry.IsInner(column, row), surrounded(column, row)) << column << "," << row;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(AllModels, SignGeometryModels,
                         testing::Values(ModelCounts{1, 1088, 620, 468},
                                         ModelCounts{2, 1892, 1280, 612},
                                         ModelCounts{3, 3072, 2112, 960}));

TEST(SignGeometry, OnlyModelsOneToThreeHaveAGeometry) {
  for (int model : {-1, 0, 4, 255}) EXPECT_EQ(render::GeometryOfModel(model), nullptr) << model;
}

// Each plus is two equal bars crossing. Model 1 spans columns 11 to 52 and rows 24 to 39, which is
// 42 by 16, and the same span turned. That gives 2 × 42 × 16 − 16 × 16 = 1088 LEDs, matching the
// count test. Model 2 gives 2 × 54 × 22 − 22 × 22 = 1892, and model 3 gives 2 × 64 × 32 − 32 × 32
// = 3072.
TEST(SignGeometry, BarsMeetAtTheCentreWithEqualExtents) {
  struct Case {
    int model;
    int column;
    int row;
    bool led;
  };
  // The corners of each bar, and the first position beyond them.
  const Case cases[] = {
      {1, 11, 24, true}, {1, 52, 39, true}, {1, 10, 24, false}, {1, 53, 39, false},
      {1, 24, 11, true}, {1, 39, 52, true}, {1, 23, 11, false}, {1, 0, 0, false},
      {2, 5, 21, true},  {2, 58, 42, true}, {2, 4, 21, false},  {2, 21, 59, false},
      {3, 0, 16, true},  {3, 63, 47, true}, {3, 16, 0, true},   {3, 15, 0, false},
      {3, 0, 15, false}, {3, 47, 63, true}, {3, 48, 63, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(render::GeometryOfModel(c.model)->HasLed(c.column, c.row), c.led)
        << "model " << c.model << " at " << c.column << "," << c.row;
  }
}

TEST(LedColour, NumbersOneToFourAndGreenForAnythingElse) {
  struct Case {
    int number;
    platform::Colour colour;
  };
  // Numbers 1 to 4 each have their own colour. Any other number, including 0 and negatives, gets
  // the same colour as 1.
  const Case cases[] = {
      {1, 0x008000u}, {2, 0x0000FFu},  {3, 0xFF0000u}, {4, 0x00FFFFu},
      {0, 0x008000u}, {-1, 0x008000u}, {5, 0x008000u},
  };
  for (const Case& c : cases) EXPECT_EQ(render::LedColour(c.number), c.colour) << c.number;
}

}  // namespace
