#pragma once

#include <QImage>
#include <QPainter>
#include <QPoint>
#include <vector>

#include "platform/draw_surface.h"

namespace qtseam {

// The LED renderer's surface on a QImage: QPainter fills, pixel read-back
// from the image. LED-sized ellipses are stamped straight into the image
// from a pattern that QPainter drew once, which gives the same pixels many
// times faster.
class ImageSurface final : public platform::DrawSurface {
 public:
  // A black image of the given size.
  ImageSurface(int width, int height);
  // An existing image, converted to 32-bit RGB.
  explicit ImageSurface(QImage image);

  int Width() const override { return image_.width(); }
  int Height() const override { return image_.height(); }
  void FillRectangle(int left, int top, int right, int bottom, platform::Colour colour) override;
  void FillPolygon(const platform::Point* points, size_t count, platform::Colour colour) override;
  void FillEllipse(int left, int top, int right, int bottom, platform::Colour colour) override;
  platform::Colour PixelAt(int x, int y) const override;

  // The image as drawn so far (the painter is flushed first).
  const QImage& Image();

 private:
  QPainter& Painter();
  void EndPainting() const;
  void UsePen(platform::Colour colour);
  const std::vector<QPoint>& StampFor(int width, int height);

  QImage image_;
  // Pixels of an ellipse in a box of stampWidth_ x stampHeight_, as offsets
  // from the box's top-left corner.
  int stampWidth_ = 0;
  int stampHeight_ = 0;
  std::vector<QPoint> stamp_;
  // Ended before every pixel read, so that reads see what was drawn.
  mutable QPainter painter_;
};

QColor ToQColor(platform::Colour colour);

}  // namespace qtseam
