/*
 * Implements DrawSurface on a 32-bit RGB QImage. Fills go through one QPainter that starts on
 * first use and is ended before any direct pixel access, so painting and raw reads or writes of
 * the image stay in order. Small circles are drawn by caching the pixel offsets QPainter produces
 * for one circle of that diameter on a scratch image, then writing those offsets straight into the
 * image's bits at each position.
 */
#include "qt/image_surface.h"

#include <QPolygon>

namespace qtseam {

namespace {

// Circles up to this diameter are stamped; larger ones, and ellipses, whose
// pixels QPainter does not always place the same way at every position,
// are painted.
constexpr int kLargestStamp = 64;
// Room around the stamp's box, in case the pen reaches past it.
constexpr int kStampMargin = 2;

void SetPenAndBrush(QPainter& painter, const QColor& colour) {
  // Pen and brush share the colour, so outlines match their fill.
  painter.setPen(QPen(colour, 1));
  painter.setBrush(QBrush(colour));
}

// The pen adds half a pixel all round: draw inside the box, right and
// bottom edges excluded, as the Windows ellipse does.
void PaintEllipse(QPainter& painter, int left, int top, int right, int bottom) {
  painter.drawEllipse(QRect(left, top, right - left - 1, bottom - top - 1));
}

}  // namespace

// Red is taken from the low byte, green from the next, blue from the third; higher bits are
// ignored.
QColor ToQColor(platform::Colour colour) {
  return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                static_cast<int>((colour >> 16) & 0xFF));
}

ImageSurface::ImageSurface(int width, int height) : image_(width, height, QImage::Format_RGB32) {
  // Filled explicitly, because a new QImage's pixel data is not initialised.
  image_.fill(Qt::black);
}

ImageSurface::ImageSurface(QImage image)
    : image_(std::move(image).convertToFormat(QImage::Format_RGB32)) {}

QPainter& ImageSurface::Painter() {
  if (!painter_.isActive()) painter_.begin(&image_);
  return painter_;
}

void ImageSurface::EndPainting() const {
  if (painter_.isActive()) painter_.end();
}

void ImageSurface::UsePen(platform::Colour colour) {
  SetPenAndBrush(Painter(), ToQColor(colour));
}

void ImageSurface::FillRectangle(int left, int top, int right, int bottom,
                                 platform::Colour colour) {
  // A QRect built from two points includes both corners, so right-1 and bottom-1 make the right
  // and bottom edges exclusive: 0, 0, 4, 2 fills 4 x 2 pixels.
  Painter().fillRect(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)), ToQColor(colour));
}

void ImageSurface::FillPolygon(const platform::Point* points, size_t count,
                               platform::Colour colour) {
  QPolygon polygon;
  for (size_t i = 0; i < count; ++i) polygon << QPoint(points[i].x, points[i].y);
  UsePen(colour);
  Painter().drawPolygon(polygon);
}

const std::vector<QPoint>& ImageSurface::StampFor(int width, int height) {
  // Only the last size is cached; alternating sizes redraw the scratch each time.
  if (width == stampWidth_ && height == stampHeight_) return stamp_;
  QImage scratch(width + 2 * kStampMargin, height + 2 * kStampMargin, QImage::Format_RGB32);
  scratch.fill(Qt::black);
  {
    QPainter painter(&scratch);
    SetPenAndBrush(painter, Qt::white);
    PaintEllipse(painter, kStampMargin, kStampMargin, kStampMargin + width, kStampMargin + height);
  }
  stamp_.clear();
  for (int y = 0; y < scratch.height(); ++y) {
    for (int x = 0; x < scratch.width(); ++x) {
      // Any pixel differing from the corner, which the margin keeps outside the ellipse, belongs
      // to the stamp, stored as an offset from the box's top-left.
      if (scratch.pixel(x, y) != scratch.pixel(0, 0)) {
        stamp_.emplace_back(x - kStampMargin, y - kStampMargin);
      }
    }
  }
  stampWidth_ = width;
  stampHeight_ = height;
  return stamp_;
}

void ImageSurface::FillEllipse(int left, int top, int right, int bottom, platform::Colour colour) {
  const int width = right - left;
  const int height = bottom - top;
  if (width <= 0 || height <= 0) return;
  if (width != height || width > kLargestStamp) {
    UsePen(colour);
    PaintEllipse(Painter(), left, top, right, bottom);
    return;
  }
  const std::vector<QPoint>& stamp = StampFor(width, height);
  // The painter is ended before the bits are written directly, so its painting and these writes
  // stay in order.
  EndPainting();
  const QRgb rgb = ToQColor(colour).rgb();
  uchar* bits = image_.bits();
  const qsizetype bytesPerLine = image_.bytesPerLine();
  for (const QPoint& offset : stamp) {
    const int x = left + offset.x();
    const int y = top + offset.y();
    // Offsets can fall outside the image near its edges; those pixels are skipped, which clips the
    // circle.
    if (!image_.valid(x, y)) continue;
    // Format_RGB32 stores one QRgb per pixel, so x indexes the row directly.
    reinterpret_cast<QRgb*>(bits + y * bytesPerLine)[x] = rgb;
  }
}

platform::Colour ImageSurface::PixelAt(int x, int y) const {
  if (!image_.valid(x, y)) return 0;
  EndPainting();
  const QRgb rgb = image_.pixel(x, y);
  return platform::MakeColour(static_cast<uint8_t>(qRed(rgb)), static_cast<uint8_t>(qGreen(rgb)),
                              static_cast<uint8_t>(qBlue(rgb)));
}

const QImage& ImageSurface::Image() {
  EndPainting();
  return image_;
}

}  // namespace qtseam
