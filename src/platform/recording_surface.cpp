/*
 * Draws into an in-memory pixel buffer while logging each fill call with its bounding box. Each
 * fill reaches the buffer only through Plot, which drops pixels off the surface, so shapes may
 * extend past the edges. Rectangles and ellipses are logged before drawing; polygons are logged
 * after their bounds are worked out. The counting helpers scan the log only, and ClearCalls
 * empties it without touching the pixels.
 */
#include "platform/recording_surface.h"

#include <algorithm>

namespace platform {

// Negative sizes become 0, which gives an empty buffer where every Plot and PixelAt falls outside.
// The product is taken in size_t.
RecordingSurface::RecordingSurface(int width, int height, Colour background)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), background) {}

void RecordingSurface::Plot(int x, int y, Colour colour) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  // Row-major: on a surface 4 wide, (1, 2) is element 2 * 4 + 1 = 9.
  pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] = colour;
}

// Right and bottom are exclusive, so (0, 0, 2, 3) fills 6 pixels. An empty or inverted box is
// still logged but draws nothing.
void RecordingSurface::FillRectangle(int left, int top, int right, int bottom, Colour colour) {
  calls_.push_back({Shape::Rectangle, left, top, right, bottom, colour, {}});
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) Plot(x, y, colour);
  }
}

void RecordingSurface::FillPolygon(const Point* points, size_t count, Colour colour) {
  // With no points, nothing is logged or drawn.
  if (count == 0) return;
  // The box starts at the first point and grows over all points; right and bottom are the largest
  // coordinates, not one past them.
  Call call{Shape::Polygon, points[0].x, points[0].y, points[0].x, points[0].y, colour, {}};
  call.points.assign(points, points + count);
  for (const Point& p : call.points) {
    call.left = std::min(call.left, p.x);
    call.top = std::min(call.top, p.y);
    call.right = std::max(call.right, p.x);
    call.bottom = std::max(call.bottom, p.y);
  }
  // Even-odd fill, sampling each pixel at its centre.
  for (int y = call.top; y < call.bottom; ++y) {
    const double sy = y + 0.5;
    for (int x = call.left; x < call.right; ++x) {
      const double sx = x + 0.5;
      bool inside = false;
      // j trails i and starts at the last point, so the edge from the last point back to the first
      // closes the polygon.
      for (size_t i = 0, j = count - 1; i < count; j = i++) {
        const Point& a = points[i];
        const Point& b = points[j];
        // Counts edges crossing the sample's row to its right. A horizontal edge fails the first
        // test, so its zero height is never divided by. For the square (0,0),(2,0),(2,2),(0,2),
        // the sample (1.5, 1.5) crosses only the edge at x = 2, so it is inside.
        if ((a.y > sy) != (b.y > sy) &&
            sx < (b.x - a.x) * (sy - a.y) / static_cast<double>(b.y - a.y) + a.x) {
          inside = !inside;
        }
      }
      if (inside) Plot(x, y, colour);
    }
  }
  calls_.push_back(std::move(call));
}

void RecordingSurface::FillEllipse(int left, int top, int right, int bottom, Colour colour) {
  calls_.push_back({Shape::Ellipse, left, top, right, bottom, colour, {}});
  const double cx = (left + right) / 2.0;
  const double cy = (top + bottom) / 2.0;
  // Radii are at least 0.5, so no division is by zero.
  const double rx = std::max(0.5, (right - left) / 2.0);
  const double ry = std::max(0.5, (bottom - top) / 2.0);
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      // Normalised distance from the centre: in box (0,0,4,2), pixel (0,0) gives dx = -0.75 and dy
      // = -0.5, so 0.8125 <= 1 and it is drawn.
      const double dx = (x + 0.5 - cx) / rx;
      const double dy = (y + 0.5 - cy) / ry;
      if (dx * dx + dy * dy <= 1.0) Plot(x, y, colour);
    }
  }
}

Colour RecordingSurface::PixelAt(int x, int y) const {
  // Off-surface reads give 0, the same as the default background.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

// Counts logged calls, not pixels, so an ellipse lying wholly off the surface still counts.
size_t RecordingSurface::CountEllipses(Colour colour) const {
  return static_cast<size_t>(std::count_if(calls_.begin(), calls_.end(), [&](const Call& c) {
    return c.shape == Shape::Ellipse && c.colour == colour;
  }));
}

size_t RecordingSurface::CountEllipses() const {
  return static_cast<size_t>(std::count_if(
      calls_.begin(), calls_.end(), [](const Call& c) { return c.shape == Shape::Ellipse; }));
}

}  // namespace platform
