#pragma once

#include <vector>

#include "platform/draw_surface.h"

namespace platform {

// A surface in memory that keeps a log of every call and a pixel buffer, so
// tests and tools can count shapes and read back pixels without a toolkit.
class RecordingSurface final : public DrawSurface {
 public:
  enum class Shape { Rectangle, Polygon, Ellipse };
  struct Call {
    Shape shape;
    int left, top, right, bottom;  // bounding box (for polygons too)
    Colour colour;
    std::vector<Point> points;  // polygons only
  };

  RecordingSurface(int width, int height, Colour background = 0);

  int Width() const override { return width_; }
  int Height() const override { return height_; }
  void FillRectangle(int left, int top, int right, int bottom, Colour colour) override;
  void FillPolygon(const Point* points, size_t count, Colour colour) override;
  void FillEllipse(int left, int top, int right, int bottom, Colour colour) override;
  Colour PixelAt(int x, int y) const override;

  const std::vector<Call>& Calls() const { return calls_; }
  void ClearCalls() { calls_.clear(); }
  size_t CountEllipses(Colour colour) const;
  size_t CountEllipses() const;

 private:
  void Plot(int x, int y, Colour colour);

  int width_;
  int height_;
  std::vector<Colour> pixels_;
  std::vector<Call> calls_;
};

}  // namespace platform
