#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "platform/recording_surface.h"
#include "render/led_frame.h"
#include "render/sign_painter.h"

// Helpers shared by the sign tests: frames, and where LEDs were drawn.
namespace sign_test {

// The on-screen sign's face and background.
constexpr platform::Colour kBlack = platform::MakeColour(0, 0, 0);
constexpr platform::Colour kWhite = platform::MakeColour(255, 255, 255);

struct Box {
  int left, top, right, bottom;
  friend bool operator==(const Box&, const Box&) = default;
  friend auto operator<=>(const Box&, const Box&) = default;
};

inline std::vector<Box> EllipseBoxes(const platform::RecordingSurface& surface) {
  std::vector<Box> boxes;
  for (const auto& call : surface.Calls()) {
    if (call.shape == platform::RecordingSurface::Shape::Ellipse) {
      boxes.push_back({call.left, call.top, call.right, call.bottom});
    }
  }
  return boxes;
}

inline render::LedFrame AllOn() {
  render::LedFrame frame;
  frame.Fill();
  return frame;
}

inline render::LedFrame OneLed(int column, int row) {
  render::LedFrame frame;
  frame.Set(column, row, true);
  return frame;
}

// The box of one LED as ShowFrameOnCanvas places it on a width x height
// canvas; `leds` must draw unlit LEDs black and lit ones in other colours.
inline Box BoxOf(render::SignPainter& leds, int column, int row, int width, int height) {
  platform::RecordingSurface surface(width, height);
  leds.ShowFrameOnCanvas(OneLed(column, row), surface, width, height);
  for (const auto& call : surface.Calls()) {
    if (call.shape == platform::RecordingSurface::Shape::Ellipse && call.colour != 0) {
      return {call.left, call.top, call.right, call.bottom};
    }
  }
  ADD_FAILURE() << "no lit LED drawn at " << column << "," << row;
  return {};
}

}  // namespace sign_test
