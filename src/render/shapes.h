#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "render/led_frame.h"
#include "render/shape_types.h"

namespace render {

// The raster library of the sign: single LEDs, lines, filled shapes, turned
// rectangles, stars, wedges and bitmaps drawn into an LedFrame, plus the
// eight named windows of the sign model.
class Shapes {
 public:
  static constexpr int kWindowCount = 8;
  enum WindowIndex {
    kWholeGrid = 0,
    kTextWindow = 1,
    kUpperArm = 2,
    kLowerArm = 3,
    kRightArm = 4,
    kLeftArm = 5,
    kCentreSquare = 6,
    kFontWindow = 7,
  };
  using Windows = std::array<SignWindow, kWindowCount>;

  Shapes() : Shapes(1) {}
  // Models outside 1..3 take the windows of model 1.
  explicit Shapes(int model);

  const Windows& AllWindows() const { return windows_; }
  const SignWindow& Window(int index) const { return windows_.at(index); }
  const SignWindow& TextWindow() const { return windows_[kTextWindow]; }

  void SetLed(LedFrame& frame, Coord x, Coord y, bool value) const;
  bool GetLed(const LedFrame& frame, Coord x, Coord y) const;
  void ClearFrame(LedFrame& frame) const { frame.Clear(); }
  void FillFrame(LedFrame& frame) const { frame.Fill(); }
  void FillWindow(LedFrame& frame, bool value) const;

  void DrawLine(LedFrame& frame, Point p1, Point p2, bool value) const;
  // The parallelogram a, b, b + (c - a), c.
  void FillParallelogram(LedFrame& frame, Point a, Point b, Point c, bool value) const;
  void FillTriangle(LedFrame& frame, Point p1, Point p2, Point p3, bool value) const;
  void DrawCircle(LedFrame& frame, Point centre, uint8_t radius, bool value, bool filled) const;

  // Rectangle turned by `angle` degrees; tiltY and tiltX flatten it
  // vertically and horizontally (0 and 90 leave it square to the eye).
  void DrawRectangle(LedFrame& frame, Point centre, uint8_t height, uint8_t width, int angle,
                     int tiltY, int tiltX, bool value, bool filled) const;
  void DrawRotatedRectangle(LedFrame& frame, Point centre, uint8_t height, uint8_t width, int angle,
                            bool value, bool filled) const;

  // Up to 16 columns per row, first row on top; bit bitWidth - 1 is the
  // leftmost column. Set bits take `value`, clear bits leave the LED alone.
  void DrawBitmap(LedFrame& frame, Point centre, std::span<const uint16_t> rows, uint8_t bitWidth,
                  bool value) const;

  // Column j of the store holds the LEDs (x0 + j, y0 + i) in bit i. Only the
  // columns that fit in the store and the first 32 rows are kept.
  void SaveRect(const LedFrame& frame, Point lowerLeft, Point upperRight,
                std::span<uint32_t> store) const;
  void RestoreRect(LedFrame& frame, Point lowerLeft, Point upperRight,
                   std::span<const uint32_t> store) const;
  // The LEDs of `window` as `saved` has them, every other LED of `frame`
  // left as it is: what SaveRect of `saved` and RestoreRect onto `frame`
  // give for a window of at most 32 rows, a whole frame row's words at a
  // time instead of LED by LED.
  void CopyWindow(const LedFrame& saved, LedFrame& frame, const SignWindow& window) const;

  // Stars around (0, 0). DrawStar spaces the points by `step` degrees;
  // DrawRotatedStar spreads the spikes evenly and turns them by `rotation`.
  void DrawStar(LedFrame& frame, uint8_t spikes, uint8_t innerRadius, int8_t outerRadius,
                uint8_t step, bool value, bool filled) const;
  void DrawRotatedStar(LedFrame& frame, uint8_t spikes, uint8_t outerRadius, int8_t innerRadius,
                       uint8_t rotation, bool value, bool filled) const;
  // A thin filled triangle from `apex` toward the far edge in `direction`.
  void DrawWedge(LedFrame& frame, Point apex, uint8_t halfAngle, uint8_t direction,
                 bool value) const;

 private:
  // The frame column and row of the grid point (x, y); false when the point
  // is off the grid.
  bool FrameCell(Coord x, Coord y, Coord& column, Coord& row) const;
  // The frame column of grid column x and the frame row of grid row y; -1
  // off the grid.
  int FrameColumn(Coord x) const;
  int FrameRow(Coord y) const;
  bool BothOutside(Point p1, Point p2) const;
  void StarPoints(LedFrame& frame, Point p0, Point p1, Point p2, bool value, bool filled) const;

  Windows windows_;
};

}  // namespace render
