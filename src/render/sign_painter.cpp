/*
 * Paints a sign model on a drawing surface. SetModelBounds lists each LED cell of the plus with
 * its lit colour, and LayoutFor turns a surface size and scale into pixel positions. PaintSign
 * fills the background and face outline. ShowFrame then redraws only the LEDs whose shown state
 * differs from the frame, while ShowFrameOnCanvas redraws every LED from corners cached per canvas
 * and size. FittingSize searches for the largest scale at which the sign fits a surface.
 */
#include "render/sign_painter.h"

#include <algorithm>

namespace render {

namespace {

// Far inside the int range, so that adding a diameter never overflows.
constexpr double kCoordinateLimit = 1 << 29;

// Truncation toward zero, as the layout asks for.
int Truncate(double value) {
  return static_cast<int>(std::clamp(value, -kCoordinateLimit, kCoordinateLimit));
}

int DiameterOf(unsigned size) {
  // Size 350 gives 5 pixels; size 100 gives 1, which is raised to 2.
  return static_cast<int>(std::max(2u, size / 64));
}

// Model 1 stands in for numbers that have no geometry.
const SignGeometry& GeometryOrFirst(int model) {
  const SignGeometry* geometry = GeometryOfModel(model);
  return geometry != nullptr ? *geometry : *GeometryOfModel(1);
}

size_t LedIndex(int column, int row) {
  return static_cast<size_t>(row) * kFrameColumns + static_cast<size_t>(column);
}

}  // namespace

// Where the LEDs go on a surface of a given size. The pitch is kept in
// single precision and every product and sum is formed in double, so the
// truncated pixel positions match the sign's established layout exactly.
struct SignPainter::Layout {
  double x0;
  double y0;
  double pitch;
  int longFirst;
  int diameter;

  // Column longFirst sits at offset 0, so x0 and y0 are the top-left of the first LED column and
  // row.
  double Offset(int k) const { return (k - longFirst) * pitch; }
  int X(int k) const { return Truncate(x0 + Offset(k)); }
  int Y(int k) const { return Truncate(y0 + Offset(k)); }
  int XPlus(int k) const { return Truncate(x0 + Offset(k) + diameter); }
  int YPlus(int k) const { return Truncate(y0 + Offset(k) + diameter); }
  platform::Point TopLeft(int column, int row) const { return {X(column), Y(row)}; }
};

SignPainter::Layout SignPainter::LayoutFor(const SignGeometry& geometry, unsigned size, int width,
                                           int height) {
  // Model 1 at size 350 on a 400-pixel width gives span 40, pitch 8.75, halfExtent 175 and x0 =
  // trunc(200 - 2 - 175) = 23. Column 52 then starts at trunc(23 + 41 * 8.75) = 381.
  const int span = geometry.longLast - geometry.longFirst - 1;
  const float pitch = static_cast<float>(size) / static_cast<float>(span);
  const double halfExtent = (span / 2) * static_cast<double>(pitch);
  return Layout{static_cast<double>(Truncate(width / 2 - 2 - halfExtent)),
                static_cast<double>(Truncate(height / 2 - 2 - halfExtent)),
                static_cast<double>(pitch), geometry.longFirst, DiameterOf(size)};
}

SignPainter::SignPainter(unsigned size, platform::Colour innerColour, platform::Colour outerColour,
                         int model)
    : diameter_(DiameterOf(size)),
      innerColour_(innerColour),
      outerColour_(outerColour),
      size_(size) {
  // This runs in the body after the colours are set, because each LED spot copies them; the spots
  // keep those colours until SetModelBounds runs again.
  SetModelBounds(model);
}

void SignPainter::SetModelBounds(int model) {
  geometry_ = GeometryOrFirst(model);
  model_ = GeometryOfModel(model) != nullptr ? model : 1;
  leds_.clear();
  // Listed column by column; model 1 yields 42 * 16 * 2 - 16 * 16 = 1088 spots.
  for (int column = 0; column < kFrameColumns; ++column) {
    for (int row = 0; row < kFrameRows; ++row) {
      if (!geometry_.HasLed(column, row)) continue;
      const platform::Colour lit = geometry_.IsInner(column, row) ? innerColour_ : outerColour_;
      leds_.push_back({static_cast<uint16_t>(column), static_cast<uint16_t>(row), lit});
    }
  }
}

void SignPainter::ComputeOutline(int width, int height) {
  const Layout at = LayoutFor(geometry_, size_, width, height);
  const int x0 = static_cast<int>(at.x0);
  const int y0 = static_cast<int>(at.y0);
  const int shortFirst = geometry_.shortFirst;
  const int shortLast = geometry_.shortLast;
  const int longLast = geometry_.longLast;
  // Twelve corners of the plus, starting at the left end of the level bar's top edge. Left and top
  // edges sit on LED top-left corners, and right and bottom edges lie a diameter further out, so
  // the face covers every LED disc.
  outline_ = {{
      {x0, at.Y(shortFirst)},
      {at.X(shortFirst), at.Y(shortFirst)},
      {at.X(shortFirst), y0},
      {at.XPlus(shortLast), y0},
      {at.XPlus(shortLast), at.Y(shortFirst)},
      {at.XPlus(longLast), at.Y(shortFirst)},
      {at.XPlus(longLast), at.YPlus(shortLast)},
      {at.XPlus(shortLast), at.YPlus(shortLast)},
      {at.XPlus(shortLast), at.YPlus(longLast)},
      {at.X(shortFirst), at.YPlus(longLast)},
      {at.X(shortFirst), at.YPlus(shortLast)},
      {x0, at.YPlus(shortLast)},
  }};
}

void SignPainter::ComputeLedCorners(const platform::DrawSurface& canvas, int width, int height) {
  const Layout at = LayoutFor(geometry_, size_, width, height);
  for (const LedSpot& led : leds_) {
    ledCorners_[LedIndex(led.column, led.row)] = at.TopLeft(led.column, led.row);
  }
  // ShowFrameOnCanvas recomputes the corners only when the canvas or its size changes.
  cachedCanvas_ = &canvas;
  cachedWidth_ = width;
  cachedHeight_ = height;
}

void SignPainter::PaintSign(platform::DrawSurface& image, platform::Colour faceColour,
                            platform::Colour backgroundColour) {
  PaintSignOnCanvas(image, faceColour, backgroundColour, image.Width(), image.Height());
}

void SignPainter::PaintSignOnCanvas(platform::DrawSurface& canvas, platform::Colour faceColour,
                                    platform::Colour backgroundColour, int width, int height) {
  ComputeOutline(width, height);
  canvas.FillRectangle(0, 0, width, height, backgroundColour);
  canvas.FillPolygon(outline_.data(), outline_.size(), faceColour);
}

void SignPainter::DrawLed(platform::DrawSurface& surface, platform::Point topLeft,
                          platform::Colour colour) const {
  surface.FillEllipse(topLeft.x, topLeft.y, topLeft.x + diameter_, topLeft.y + diameter_, colour);
}

void SignPainter::ShowFrame(const LedFrame& frame, platform::DrawSurface& image) {
  const Layout at = LayoutFor(geometry_, size_, image.Width(), image.Height());
  // The probe is the centre pixel (offset 2 at diameter 5), or the top-left pixel at diameter 2.
  const int probe = diameter_ == 2 ? 0 : diameter_ / 2;
  for (const LedSpot& led : leds_) {
    const platform::Point topLeft = at.TopLeft(led.column, led.row);
    const bool showsOff = image.PixelAt(topLeft.x + probe, topLeft.y + probe) == offColour_;
    const bool lit = frame.Lit(led.column, led.row);
    // An LED is drawn lit only over a probe pixel holding offColour_, and dark only over one that
    // does not, so an unchanged frame costs only pixel reads.
    if (lit && showsOff) {
      DrawLed(image, topLeft, led.litColour);
    } else if (!lit && !showsOff) {
      DrawLed(image, topLeft, offColour_);
    }
  }
}

void SignPainter::ShowFrameOnCanvas(const LedFrame& frame, platform::DrawSurface& canvas, int width,
                                    int height) {
  if (&canvas != cachedCanvas_ || width != cachedWidth_ || height != cachedHeight_) {
    ComputeLedCorners(canvas, width, height);
  }
  for (const LedSpot& led : leds_) {
    const platform::Colour colour = frame.Lit(led.column, led.row) ? led.litColour : offColour_;
    DrawLed(canvas, ledCorners_[LedIndex(led.column, led.row)], colour);
  }
}

bool SignPainter::Fits(int model, unsigned size, int width, int height) {
  const SignGeometry& geometry = GeometryOrFirst(model);
  const Layout at = LayoutFor(geometry, size, width, height);
  return at.x0 >= 0 && at.y0 >= 0 && at.XPlus(geometry.longLast) <= width &&
         at.YPlus(geometry.longLast) <= height;
}

unsigned SignPainter::FittingSize(int model, int width, int height) {
  // Tries sizes downward from the smaller side and returns 0 when none fits. Model 1 in 400 by 300
  // first tries 300: pitch 7.5 gives y0 = trunc(150 - 2 - 150) = -2, so the search goes on.
  for (int size = std::min(width, height); size > 0; --size) {
    if (Fits(model, static_cast<unsigned>(size), width, height)) return static_cast<unsigned>(size);
  }
  return 0;
}

}  // namespace render
