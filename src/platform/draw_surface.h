#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

// A colour packed as 0x00BBGGRR (red in the low byte).
using Colour = uint32_t;

constexpr Colour MakeColour(uint8_t red, uint8_t green, uint8_t blue) {
  return static_cast<Colour>(red) | (static_cast<Colour>(green) << 8) |
         (static_cast<Colour>(blue) << 16);
}

struct Point {
  int x = 0;
  int y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

// What the LED renderer needs from a drawing surface. Every shape is drawn
// with a pen of width 1 and a solid brush of the same colour. Boxes run from
// (left, top) to (right, bottom), the right and bottom edges outside, as the
// windowing toolkits draw them.
class DrawSurface {
 public:
  virtual ~DrawSurface() = default;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  virtual void FillRectangle(int left, int top, int right, int bottom, Colour colour) = 0;
  virtual void FillPolygon(const Point* points, size_t count, Colour colour) = 0;
  virtual void FillEllipse(int left, int top, int right, int bottom, Colour colour) = 0;
  virtual Colour PixelAt(int x, int y) const = 0;
};

}  // namespace platform
