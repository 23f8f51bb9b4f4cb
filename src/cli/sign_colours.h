#pragma once

#include <string>

#include "platform/draw_surface.h"

namespace cli {

// The on-screen sign's face and background: black on white.
constexpr platform::Colour kSignFace = platform::MakeColour(0, 0, 0);
constexpr platform::Colour kSignBackground = platform::MakeColour(255, 255, 255);

struct LedColours {
  platform::Colour inner;
  platform::Colour outer;
};

// The integer setting when it lies in [low, high], else `fallback`.
int SettingOr(const std::string& key, int low, int high, int fallback);

// LED colours of the loaded settings; green ring and red field when the
// settings give no valid colour numbers.
LedColours ConfiguredColours();

}  // namespace cli
