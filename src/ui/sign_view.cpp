/*
 * Draws the sign into an image once per look and size, then updates it frame by frame by
 * recolouring precomputed pixel sets. DrawWholeSign paints the face with SignPainter, and
 * LocateLeds replays an all-lit frame against a recorder to learn each LED's circle, turning it
 * into a flat list of image word indexes per LED. SetFrame compares the new frame's bit words with
 * the shown ones and stamps only the LEDs whose bit changed, collecting their boxes into the
 * repaint region. paintEvent copies the image and fills the margins right of and below it with
 * white.
 */
#include "ui/sign_view.h"

#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <algorithm>

#include "qt/image_surface.h"
#include "render/sign_geometry.h"
#include "render/sign_painter.h"
#include "settings/settings.h"

namespace ui {

namespace {

// Used both for the face and for an unlit LED.
constexpr platform::Colour kFace = platform::MakeColour(0, 0, 0);
constexpr platform::Colour kBackground = platform::MakeColour(255, 255, 255);
// Room around the scratch circle, in case the pen reaches past its box.
constexpr int kStampMargin = 2;

// The smallest square that holds every LED of `model` drawn at `size`.
int SmallestSide(int model, unsigned size) {
  // Grows one pixel at a time from `size`, so the result is never below `size`.
  int side = static_cast<int>(size);
  while (!render::SignPainter::Fits(model, size, side, side)) ++side;
  return side;
}

// Keeps where the painter puts each LED instead of drawing anything.
class EllipseRecorder final : public platform::DrawSurface {
 public:
  struct Ellipse {
    int left, top, right, bottom;
    platform::Colour colour;
  };

  EllipseRecorder(int width, int height) : width_(width), height_(height) {}

  int Width() const override { return width_; }
  int Height() const override { return height_; }
  // Only ellipses matter to the recorder; every other call is dropped.
  void FillRectangle(int, int, int, int, platform::Colour) override {}
  void FillPolygon(const platform::Point*, size_t, platform::Colour) override {}
  void FillEllipse(int left, int top, int right, int bottom, platform::Colour colour) override {
    ellipses_.push_back({left, top, right, bottom, colour});
  }
  platform::Colour PixelAt(int, int) const override { return 0; }

  const std::vector<Ellipse>& Ellipses() const { return ellipses_; }

 private:
  int width_;
  int height_;
  std::vector<Ellipse> ellipses_;
};

// The renderer's layout leaves a margin left of and above the face but none
// right of and below it; the view adds the same margin there, so the sign
// stands in the middle of its background.
QSize FaceMargin(const render::SignLook& look) {
  // The sign is painted on a recorder only for the painter's Outline; its smallest x and y are the
  // left and top margins, e.g. a leftmost corner at 12 and a topmost at 8 give (12, 8).
  const int side = SmallestSide(look.model, look.size);
  render::SignPainter painter(look.size, look.innerColour, look.outerColour, look.model);
  EllipseRecorder canvas(side, side);
  painter.PaintSign(canvas, kFace, kBackground);
  // An empty outline leaves both at `side`, so the margin is then the whole square.
  int left = side;
  int top = side;
  for (const platform::Point& corner : painter.Outline()) {
    left = std::min(left, corner.x);
    top = std::min(top, corner.y);
  }
  return {std::max(0, left), std::max(0, top)};
}

// Every bit set, so the painter draws an ellipse for each existing LED.
render::LedFrame AllLit() {
  render::LedFrame frame;
  frame.Fill();
  return frame;
}

// Row-major, kFrameColumns entries per row.
size_t LedIndex(int column, int row) {
  return static_cast<size_t>(row) * render::kFrameColumns + static_cast<size_t>(column);
}

bool SameLook(const render::SignLook& a, const render::SignLook& b) {
  return a.model == b.model && a.innerColour == b.innerColour && a.outerColour == b.outerColour &&
         a.size == b.size;
}

}  // namespace

SignView::SignView(const render::SignLook& look, QWidget* parent) : QWidget(parent), look_(look) {
  // paintEvent covers the whole widget, so Qt need not erase the background first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  DrawWholeSign();
}

SignView::SignView(int model, platform::Colour innerColour, platform::Colour outerColour,
                   QWidget* parent)
    : SignView(render::SignLook{model, innerColour, outerColour, kSignSize}, parent) {}

render::SignLook SignView::LookFrom(const settings::Settings& settings, unsigned size) {
  const int model = settings.GetInt("ModelSelected");
  // An unknown model falls back to model 1.
  return {render::GeometryOfModel(model) != nullptr ? model : 1,
          render::LedColour(settings.GetInt("InternalLedSelected")),
          render::LedColour(settings.GetInt("ExternalLedSelected")), size};
}

void SignView::SetLook(const render::SignLook& look) {
  if (SameLook(look, look_)) return;
  look_ = look;
  // The size hints depend on the look.
  updateGeometry();
  DrawWholeSign();
}

void SignView::SetSign(int model, platform::Colour innerColour, platform::Colour outerColour) {
  SetLook({model, innerColour, outerColour, look_.size});
}

void SignView::DrawWholeSign() {
  const QSize area = DrawingArea();
  qtseam::ImageSurface face(area.width(), area.height());
  render::SignPainter(look_.size, look_.innerColour, look_.outerColour, look_.model)
      .PaintSign(face, kFace, kBackground);
  image_ = face.Image();
  // Runs after image_ is replaced, since it reads the new image's bytesPerLine.
  LocateLeds(area.width(), area.height());
  offColour_ = qtseam::ToQColor(kFace).rgb();
  QRect dirty;
  for (int row = 0; row < render::kFrameRows; ++row) {
    for (int column = 0; column < render::kFrameColumns; ++column) {
      const Led& led = leds_[LedIndex(column, row)];
      // Stamps the current frame_, so a new look keeps showing the same lit LEDs.
      if (led.exists) StampLed(led, frame_.Lit(column, row) ? led.lit : offColour_, dirty);
    }
  }
  update();
}

std::vector<QPoint> SignView::CirclePixels(int diameter) {
  std::vector<QPoint> circle;
  if (diameter <= 0) return circle;
  // A margin on every side, so the pixel at (0, 0) is never painted.
  const int side = diameter + 2 * kStampMargin;
  qtseam::ImageSurface scratch(side, side);
  scratch.FillEllipse(kStampMargin, kStampMargin, kStampMargin + diameter, kStampMargin + diameter,
                      kBackground);
  const QImage& pixels = scratch.Image();
  // Any pixel that differs from the margin's colour belongs to the circle; offsets are measured
  // from the ellipse's top-left.
  const QRgb unpainted = pixels.pixel(0, 0);
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      if (pixels.pixel(x, y) != unpainted) circle.emplace_back(x - kStampMargin, y - kStampMargin);
    }
  }
  return circle;
}

void SignView::LocateLeds(int width, int height) {
  render::SignPainter painter(look_.size, look_.innerColour, look_.outerColour, look_.model);
  EllipseRecorder recorder(width, height);
  painter.ShowFrameOnCanvas(AllLit(), recorder, width, height);
  const std::vector<EllipseRecorder::Ellipse>& drawn = recorder.Ellipses();
  // Every LED is stamped with the first ellipse's width as its diameter; with no ellipses the
  // circle is empty.
  const int diameter = drawn.empty() ? 0 : drawn.front().right - drawn.front().left;
  const std::vector<QPoint> circle = CirclePixels(diameter);
  QRect circleBox;
  // The union of one-pixel rectangles gives the circle's bounding box.
  for (const QPoint& offset : circle) circleBox |= QRect(offset, QSize(1, 1));
  // The image's stride in 32-bit words; a pixel's index is y * wordsPerLine + x, e.g. y 3, x 10 at
  // 351 words per line gives 1063.
  const uint32_t wordsPerLine = static_cast<uint32_t>(image_.bytesPerLine() / sizeof(QRgb));

  // The painter draws the existing LEDs column by column, top to bottom; a
  // pixel two LEDs share shows the one drawn last.
  const render::SignGeometry& geometry = *render::GeometryOfModel(painter.Model());
  std::vector<size_t> order;
  for (int column = 0; column < render::kFrameColumns; ++column) {
    for (int row = 0; row < render::kFrameRows; ++row) {
      // The i-th recorded ellipse is paired with the i-th LED in column order; the cap keeps every
      // index into `drawn` in range.
      if (geometry.HasLed(column, row) && order.size() < drawn.size()) {
        order.push_back(LedIndex(column, row));
      }
    }
  }
  constexpr int kNoLed = -1;
  // For each pixel, the last LED that painted it; a later LED overwrites an earlier one.
  std::vector<int> shownBy(static_cast<size_t>(width) * static_cast<size_t>(height), kNoLed);
  // Offsets falling outside the width and height are skipped.
  const auto eachPixel = [&](size_t drawnAt, auto&& visit) {
    const QPoint topLeft(drawn[drawnAt].left, drawn[drawnAt].top);
    for (const QPoint& offset : circle) {
      const QPoint at = topLeft + offset;
      if (at.x() >= 0 && at.y() >= 0 && at.x() < width && at.y() < height) visit(at);
    }
  };
  for (size_t i = 0; i < order.size(); ++i) {
    eachPixel(i, [&](QPoint at) {
      shownBy[static_cast<size_t>(at.y() * width + at.x())] = static_cast<int>(i);
    });
  }

  // Cleared first so that positions of a previous model don't survive.
  leds_.fill(Led{});
  pixels_.clear();
  for (size_t i = 0; i < order.size(); ++i) {
    Led& led = leds_[order[i]];
    led.exists = true;
    led.firstPixel = static_cast<uint32_t>(pixels_.size());
    led.box = circleBox.translated(drawn[i].left, drawn[i].top);
    led.lit = qtseam::ToQColor(drawn[i].colour).rgb();
    eachPixel(i, [&](QPoint at) {
      // Only pixels this LED shows last are kept, so stamping one LED never paints over a
      // neighbour drawn after it.
      if (shownBy[static_cast<size_t>(at.y() * width + at.x())] != static_cast<int>(i)) return;
      pixels_.push_back(static_cast<uint32_t>(at.y()) * wordsPerLine +
                        static_cast<uint32_t>(at.x()));
    });
    // Each LED's pixels are contiguous in pixels_, starting at firstPixel.
    led.pixelCount = static_cast<uint32_t>(pixels_.size()) - led.firstPixel;
  }
}

void SignView::StampLed(const Led& led, QRgb colour, QRect& dirty) {
  // Non-const bits() gives image_ its own copy first if the data is shared, so copies handed out
  // by Image() are not written to.
  auto* words = reinterpret_cast<QRgb*>(image_.bits());
  for (uint32_t i = led.firstPixel; i < led.firstPixel + led.pixelCount; ++i) {
    words[pixels_[i]] = colour;
  }
  dirty |= led.box;
}

void SignView::SetFrame(const render::LedFrame& frame) {
  // Reset even for an unchanged frame, so LedsStampedLastFrame then reports 0.
  ledsStamped_ = 0;
  if (frame == frame_) return;
  // Only the changed part of each row goes to the screen: a moving text
  // leaves most of every row as it was.
  QRegion dirty;
  for (int row = 0; row < render::kFrameRows; ++row) {
    QRect rowDirty;
    // Four 16-bit words per row; word 6, for example, is row 1, columns 32..47.
    for (int word = row * 4; word < row * 4 + 4; ++word) {
      // XOR leaves the bits whose state differs between the two frames.
      const uint16_t changed = static_cast<uint16_t>(frame.words[word] ^ frame_.words[word]);
      if (changed == 0) continue;
      const int firstColumn = (word % 4) * 16;
      for (int column = firstColumn; column < firstColumn + 16; ++column) {
        if ((changed & render::LedFrame::BitOf(column)) == 0) continue;
        const Led& led = leds_[LedIndex(column, row)];
        if (!led.exists) continue;
        StampLed(led, frame.Lit(column, row) ? led.lit : offColour_, rowDirty);
        ++ledsStamped_;
      }
    }
    // A region keeps each row's box separate instead of merging them into one large rectangle.
    if (!rowDirty.isEmpty()) dirty += rowDirty;
  }
  frame_ = frame;
  if (!dirty.isEmpty()) update(dirty);
}

QSize SignView::DrawingArea() const {
  const int side = SmallestSide(look_.model, look_.size);
  // The widget less the face margin, but never smaller than the smallest square; e.g. 400×400 less
  // 10×10, with a 352 square, gives 390×390.
  return (size() - FaceMargin(look_)).expandedTo(QSize(side, side));
}

QSize SignView::minimumSizeHint() const {
  const int side = SmallestSide(look_.model, look_.size);
  // Square plus margin, so that at this size DrawingArea comes out as exactly the square.
  return QSize(side, side) + FaceMargin(look_);
}

QSize SignView::sizeHint() const {
  return minimumSizeHint();
}

void SignView::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  for (const QRect& part : event->region()) {
    // Only the part of each repainted rectangle that lies on the image is copied from it.
    const QRect drawn = part & image_.rect();
    if (!drawn.isEmpty()) painter.drawImage(drawn, image_, drawn);
  }
  // The margins right of and below the drawing.
  const QRegion rest = event->region() - QRegion(image_.rect());
  for (const QRect& part : rest) painter.fillRect(part, qtseam::ToQColor(kBackground));
}

void SignView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The sign is redrawn only when the drawing area's size really changed.
  if (image_.size() != DrawingArea()) DrawWholeSign();
}

}  // namespace ui
