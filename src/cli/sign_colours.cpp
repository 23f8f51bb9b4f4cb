#include "cli/sign_colours.h"

#include "render/sign_geometry.h"
#include "settings/configuration.h"

namespace cli {

namespace {

constexpr int kDefaultOuterColour = 1;  // green
constexpr int kDefaultInnerColour = 2;  // red

}  // namespace

void LoadSettingsFrom(const std::filesystem::path& root) {
  std::error_code error;
  if (std::filesystem::is_regular_file(root / "Config.ini", error)) {
    settings::TheConfiguration().Load("Config.ini", root);
  }
}

int SettingOr(const std::string& key, int low, int high, int fallback) {
  const int value = settings::TheConfiguration().GetInt(key);
  return value >= low && value <= high ? value : fallback;
}

LedColours ConfiguredColours() {
  return {render::LedColour(SettingOr("InternalLedSelected", 1, 4, kDefaultInnerColour)),
          render::LedColour(SettingOr("ExternalLedSelected", 1, 4, kDefaultOuterColour))};
}

}  // namespace cli
