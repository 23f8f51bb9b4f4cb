#pragma once

#include <QIcon>
#include <QPixmap>
#include <array>
#include <filesystem>
#include <optional>

#include "ui/side_buttons.h"

namespace platform {
class Messages;
}

namespace app {

// Shown when a picture of the start directory cannot be loaded.
inline constexpr const char* kCannotOpenPictures = "Cannot open bmp files";
// The program's icon, in the start directory.
inline constexpr const char* kIconFile = "creu2.ico";

// The pictures the program loads at start from the start directory.
struct StartPictures {
  // "play32.bmp", "play1-32.bmp", "PAUSE1-32.bmp", "PAUSE-32.bmp".
  std::array<QPixmap, 4> playAndPause;
  // Selected, normal and pressed pictures of the side buttons, by kind.
  std::array<ui::SideButton::Pictures, 4> sideButtons;
};

// The sixteen file names in load order: the play and pause pictures, then
// selected, normal and pressed for dialogs, sequences, panels and calendars.
std::array<const char*, 16> StartPictureFiles();

// Loads the pictures in that order. At the first that cannot be loaded,
// "Cannot open bmp files" is shown through `messages` and it and the ones
// after it stay empty.
StartPictures LoadStartPictures(const std::filesystem::path& startDirectory,
                                platform::Messages& messages);

// The icon; nothing when the file cannot be loaded.
std::optional<QIcon> LoadIcon(const std::filesystem::path& startDirectory);

}  // namespace app
