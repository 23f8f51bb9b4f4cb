/*
 * Picks the LED colours of the sign from the loaded settings. Each colour number is used only when
 * it lies between 1 and 4, and otherwise falls back to red for the inner field and green for the
 * outer ring.
 */
#include "cli/sign_colours.h"

#include "render/sign_geometry.h"
#include "settings/settings.h"

namespace cli {

namespace {

constexpr int kDefaultOuterColour = 1;  // green
constexpr int kDefaultInnerColour = 2;  // red

}  // namespace

int SettingOr(const std::string& key, int low, int high, int fallback) {
  // A value that is out of range, such as 0 or 5, gives `fallback` rather than an error.
  const int value = settings::TheConfiguration().GetInt(key);
  return value >= low && value <= high ? value : fallback;
}

LedColours ConfiguredColours() {
  return {render::LedColour(SettingOr("InternalLedSelected", 1, 4, kDefaultInnerColour)),
          render::LedColour(SettingOr("ExternalLedSelected", 1, 4, kDefaultOuterColour))};
}

}  // namespace cli
