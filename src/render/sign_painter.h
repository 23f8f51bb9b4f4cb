#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/draw_surface.h"
#include "render/led_frame.h"
#include "render/sign_geometry.h"

namespace render {

// Draws LED frames as round LEDs on a drawing surface of any size: the
// plus-shaped black face first (PaintSign), then the LEDs of every frame.
// The object draws on surfaces it does not own.
class SignPainter {
 public:
  static constexpr int kOutlineCorners = 12;

  // `size` is the scale of the drawing in pixels (350 for the on-screen
  // sign, 80 for thumbnails). A model number other than 1, 2 or 3 draws
  // model 1, so a broken setting still shows a sign.
  SignPainter(unsigned size, platform::Colour innerColour, platform::Colour outerColour, int model);

  // Colour of an unlit LED; black until set.
  void SetOffColour(platform::Colour colour) { offColour_ = colour; }

  // The empty sign: the whole surface in `backgroundColour`, the face of the
  // plus in `faceColour`. PaintSign takes the size from the surface.
  void PaintSign(platform::DrawSurface& image, platform::Colour faceColour,
                 platform::Colour backgroundColour);
  void PaintSignOnCanvas(platform::DrawSurface& canvas, platform::Colour faceColour,
                         platform::Colour backgroundColour, int width, int height);

  // Redraws only the LEDs whose state differs from what the surface shows,
  // judged by one pixel inside each LED.
  void ShowFrame(const LedFrame& frame, platform::DrawSurface& image);
  // Draws every LED, from positions computed once per surface and size.
  void ShowFrameOnCanvas(const LedFrame& frame, platform::DrawSurface& canvas, int width,
                         int height);

  // The model drawn: the one asked for, or 1 in its place.
  int Model() const { return model_; }
  // The corners of the face as last painted.
  const std::array<platform::Point, kOutlineCorners>& Outline() const { return outline_; }

  // Whether every LED of `model` drawn at `size` lies inside a width x
  // height surface. The layout leaves about one LED pitch beyond `size`, so
  // a surface exactly `size` wide cuts off the last column.
  static bool Fits(int model, unsigned size, int width, int height);
  // The largest size, at most min(width, height), that fits; 0 when none does.
  static unsigned FittingSize(int model, int width, int height);

 private:
  struct Layout;
  // One existing LED, in drawing order (column by column, top to bottom).
  struct LedSpot {
    uint16_t column;
    uint16_t row;
    platform::Colour litColour;
  };

  static Layout LayoutFor(const SignGeometry& geometry, unsigned size, int width, int height);
  void SetModelBounds(int model);
  void ComputeOutline(int width, int height);
  void ComputeLedCorners(const platform::DrawSurface& canvas, int width, int height);
  void DrawLed(platform::DrawSurface& surface, platform::Point topLeft,
               platform::Colour colour) const;

  int diameter_;
  SignGeometry geometry_{};
  platform::Colour innerColour_;
  platform::Colour outerColour_;
  platform::Colour offColour_ = 0;
  int model_ = 1;
  unsigned size_;
  std::array<platform::Point, kOutlineCorners> outline_{};
  const platform::DrawSurface* cachedCanvas_ = nullptr;
  int cachedWidth_ = 0;
  int cachedHeight_ = 0;
  // Top-left corner of every LED on the cached canvas, indexed by LedIndex.
  std::array<platform::Point, kFrameColumns * kFrameRows> ledCorners_{};
  std::vector<LedSpot> leds_;
};

}  // namespace render
