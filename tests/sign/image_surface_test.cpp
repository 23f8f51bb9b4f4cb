// SignPainter on a real QImage, reached through the Qt-free factory.

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <utility>

#include "qt/image_files.h"
#include "render/sign_painter.h"
#include "sign/led_boxes.h"
#include "support/temp_dir.h"

namespace {

using platform::Colour;
using render::LedFrame;
using render::SignPainter;

using sign_test::kBlack;
using sign_test::kWhite;
// The inner and outer colours differ only in which of the red and blue channels is full, so a
// surface that swapped those channels would read each one back as the other and fail the pixel
// checks below.
constexpr Colour kInner = platform::MakeColour(255, 0, 0);
constexpr Colour kOuter = platform::MakeColour(0, 0, 255);
// The model 1 LED count, the same 1088 that the geometry test counts over the 64 by 64 grid.
constexpr size_t kModelOneLeds = 1088;

// Passes every call on to another surface, counting the LEDs drawn.
class CountingSurface final : public platform::DrawSurface {
 public:
  // Holds a reference, so the wrapped surface must outlive this object.
  explicit CountingSurface(platform::DrawSurface& target) : target_(target) {}
  int Width() const override { return target_.Width(); }
  int Height() const override { return target_.Height(); }
  void FillRectangle(int left, int top, int right, int bottom, Colour colour) override {
    target_.FillRectangle(left, top, right, bottom, colour);
  }
  void FillPolygon(const platform::Point* points, size_t count, Colour colour) override {
    target_.FillPolygon(points, count, colour);
  }
  void FillEllipse(int left, int top, int right, int bottom, Colour colour) override {
    // Only ellipses are counted, because LEDs are the only shapes drawn as ellipses, while the
    // background is a rectangle and the face is a polygon.
    ++ellipses_;
    target_.FillEllipse(left, top, right, bottom, colour);
  }
  Colour PixelAt(int x, int y) const override { return target_.PixelAt(x, y); }

  // LEDs drawn since the last call.
  size_t TakeEllipses() { return std::exchange(ellipses_, 0); }

 private:
  platform::DrawSurface& target_;
  size_t ellipses_ = 0;
};

// size goes to SignPainter, side is both dimensions of the square image, and probe is the offset
// inside an LED's box of the pixel read back. These are the same size and probe pairs as the 80
// and 350 entries of the painter's scale test.
struct ThumbnailCase {
  unsigned size;
  int side;
  int probe;
};

class ImageSurfaceReadBack : public testing::TestWithParam<ThumbnailCase> {};

TEST_P(ImageSurfaceReadBack, ShowFrameSeesWhatItDrewOnAQImage) {
  const ThumbnailCase& c = GetParam();
  auto image = qtseam::MakeImageSurface(c.side, c.side);
  ASSERT_EQ(image->Width(), c.side);
  ASSERT_EQ(image->Height(), c.side);
  CountingSurface counting(*image);
  SignPainter leds(c.size, kInner, kOuter, 1);
  // The face is painted before any frame, so ShowFrame's first read-back finds every LED dark.
  leds.PaintSign(counting, kBlack, kWhite);

  struct Step {
    LedFrame frame;
    size_t drawn;
  };
  // ShowFrame redraws only the LEDs whose read-back state differs from the frame. Each change of
  // state therefore costs every LED once, and repeating the same frame costs nothing. The last
  // step lights one LED on a dark face, so exactly one ellipse is drawn.
  const Step steps[] = {
      {LedFrame{}, 0},                      // the fresh face reads as dark
      {sign_test::AllOn(), kModelOneLeds},  // every LED lights
      {sign_test::AllOn(), 0},              // and reads back as lit
      {LedFrame{}, kModelOneLeds},          // every LED goes dark
      {LedFrame{}, 0},                      // and reads back as dark
      {sign_test::OneLed(31, 32), 1},       //
  };
  for (size_t i = 0; i < std::size(steps); ++i) {
    leds.ShowFrame(steps[i].frame, counting);
    // TakeEllipses resets the count, so each step is judged only by its own draws.
    EXPECT_EQ(counting.TakeEllipses(), steps[i].drawn) << "step " << i;
  }

  // The pixels read back carry the exact colours, red and blue not swapped.
  leds.ShowFrame(sign_test::AllOn(), *image);
  // BoxOf draws on a RecordingSurface of its own, so the image is untouched. (31,32) lies in model
  // 1's inner field and (11,24) is a bar corner in the ring.
  const sign_test::Box inner = sign_test::BoxOf(leds, 31, 32, c.side, c.side);
  const sign_test::Box outer = sign_test::BoxOf(leds, 11, 24, c.side, c.side);
  EXPECT_EQ(image->PixelAt(inner.left + c.probe, inner.top + c.probe), kInner);
  EXPECT_EQ(image->PixelAt(outer.left + c.probe, outer.top + c.probe), kOuter);
  // The corner pixel lies outside the face, so it keeps the background colour.
  EXPECT_EQ(image->PixelAt(0, 0), kWhite);
}

INSTANTIATE_TEST_SUITE_P(Scales, ImageSurfaceReadBack,
                         testing::Values(ThumbnailCase{80, 90, 0}, ThumbnailCase{350, 380, 2}));

// A 120 by 100 canvas differs in width and height, so a save or load that transposed the image
// would fail the size checks.
TEST(ImageFiles, PngKeepsEveryPixel) {
  testing_support::TempDir dir;
  auto image = qtseam::MakeImageSurface(120, 100);
  SignPainter leds(100, kInner, kOuter, 3);
  leds.PaintSign(*image, kBlack, kWhite);
  leds.ShowFrameOnCanvas(sign_test::AllOn(), *image, 120, 100);

  // TempDir's operator/ builds the path inside the temporary folder, which is removed with dir.
  ASSERT_TRUE(qtseam::SavePng(*image, dir / "sign.png"));
  const auto loaded = qtseam::LoadPng(dir / "sign.png");
  ASSERT_NE(loaded, nullptr);
  ASSERT_EQ(loaded->Width(), 120);
  ASSERT_EQ(loaded->Height(), 100);
  size_t differences = 0;
  for (int y = 0; y < 100; ++y) {
    // The comparison adds 1 for each pixel whose colour changed in the round trip.
    for (int x = 0; x < 120; ++x) differences += loaded->PixelAt(x, y) != image->PixelAt(x, y);
  }
  EXPECT_EQ(differences, 0u);
}

TEST(ImageFiles, UnwritableAndUnreadableFilesAreRefused) {
  testing_support::TempDir dir;
  auto image = qtseam::MakeImageSurface(10, 10);
  // Saving into a folder that does not exist must fail, and it must not create that folder.
  EXPECT_FALSE(qtseam::SavePng(*image, dir / "missing" / "sign.png"));
  EXPECT_FALSE(std::filesystem::exists(dir / "missing"));

  // A file with a png name but text content is refused, just as a file that is absent is.
  testing_support::WriteFile(dir / "text.png", "not a picture");
  EXPECT_EQ(qtseam::LoadPng(dir / "text.png"), nullptr);
  EXPECT_EQ(qtseam::LoadPng(dir / "absent.png"), nullptr);
}

}  // namespace
