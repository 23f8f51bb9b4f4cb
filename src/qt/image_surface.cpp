#include "qt/image_surface.h"

#include <QPolygon>

namespace qtseam {

QColor ToQColor(platform::Colour colour) {
  return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                static_cast<int>((colour >> 16) & 0xFF));
}

ImageSurface::ImageSurface(int width, int height) : image_(width, height, QImage::Format_RGB32) {
  image_.fill(Qt::black);
}

ImageSurface::ImageSurface(QImage image)
    : image_(std::move(image).convertToFormat(QImage::Format_RGB32)) {}

QPainter& ImageSurface::Painter() {
  if (!painter_.isActive()) painter_.begin(&image_);
  return painter_;
}

void ImageSurface::UsePen(platform::Colour colour) {
  QPainter& painter = Painter();
  const QColor qcolour = ToQColor(colour);
  painter.setPen(QPen(qcolour, 1));
  painter.setBrush(QBrush(qcolour));
}

void ImageSurface::FillRectangle(int left, int top, int right, int bottom,
                                 platform::Colour colour) {
  Painter().fillRect(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)), ToQColor(colour));
}

void ImageSurface::FillPolygon(const platform::Point* points, size_t count,
                               platform::Colour colour) {
  QPolygon polygon;
  for (size_t i = 0; i < count; ++i) polygon << QPoint(points[i].x, points[i].y);
  UsePen(colour);
  Painter().drawPolygon(polygon);
}

void ImageSurface::FillEllipse(int left, int top, int right, int bottom, platform::Colour colour) {
  UsePen(colour);
  // The pen adds half a pixel all round: draw inside the box, right and
  // bottom edges excluded, as the Windows ellipse does.
  Painter().drawEllipse(QRect(left, top, right - left - 1, bottom - top - 1));
}

platform::Colour ImageSurface::PixelAt(int x, int y) const {
  if (!image_.valid(x, y)) return 0;
  if (painter_.isActive()) painter_.end();
  const QRgb rgb = image_.pixel(x, y);
  return platform::MakeColour(static_cast<uint8_t>(qRed(rgb)), static_cast<uint8_t>(qGreen(rgb)),
                              static_cast<uint8_t>(qBlue(rgb)));
}

const QImage& ImageSurface::Image() {
  if (painter_.isActive()) painter_.end();
  return image_;
}

}  // namespace qtseam
