/*
 * Loads the start directory's sixteen BMP pictures and its icon into Qt pixmaps. StartPictureFiles
 * fixes the order, and LoadStartPictures walks it: the first four names go to playAndPause, and
 * each later one goes through SideButtonPicture to one kind's selected, normal or pressed slot.
 * Every read goes through LoadBounded, which checks the file's size before Qt decodes it. The
 * first failed read shows one message and stops the loop, so that picture and all later ones stay
 * empty.
 */
#include "app/start_pictures.h"

#include <cstdint>
#include <system_error>

#include "platform/messages.h"

namespace app {

namespace {

// The first four names of StartPictureFiles are play and pause, so side-button indices count from
// the fifth name.
constexpr size_t kPlayPictures = 4;
// The delivered pictures are a few dozen kilobytes; anything far larger is
// no picture of ours and is not read.
constexpr std::uintmax_t kLargestPicture = 4u << 20;

// The index divided by 3 picks the kind and the remainder picks the slot. For example, file 8,
// "NormalSequenceBar.bmp", has side index 4, which gives kind 1 and remainder 1, so normal.
QPixmap* SideButtonPicture(StartPictures& pictures, size_t sideIndex) {
  ui::SideButton::Pictures& kind = pictures.sideButtons[sideIndex / 3];
  switch (sideIndex % 3) {
    case 0:
      return &kind.selected;
    case 1:
      return &kind.normal;
    default:
      return &kind.pressed;
  }
}

QString PathText(const std::filesystem::path& path) {
  return QString::fromStdString(path.string());
}

// Fails without reading when the size cannot be queried, for example for a missing file, or when
// the size exceeds kLargestPicture. Otherwise the result is QPixmap::load's, decoded with the
// given format.
bool LoadBounded(QPixmap& picture, const std::filesystem::path& file, const char* format) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  if (error || size > kLargestPicture) return false;
  return picture.load(PathText(file), format);
}

}  // namespace

std::array<const char*, 16> StartPictureFiles() {
  return {"play32.bmp",
          "play1-32.bmp",
          "PAUSE1-32.bmp",
          "PAUSE-32.bmp",
          "SelectedDialogBar.bmp",
          "NormalDialogBar.bmp",
          "PressedDialogBar.bmp",
          "SelectedSequenceBar.bmp",
          "NormalSequenceBar.bmp",
          "PressedSequenceBar.bmp",
          "SelectedPanelBar.bmp",
          "NormalPanelBar.bmp",
          "PressedPanelBar.bmp",
          "SelectedCalendarBar.bmp",
          "NormalCalendarBar.bmp",
          "PressedCalendarBar.bmp"};
}

StartPictures LoadStartPictures(const std::filesystem::path& startDirectory,
                                platform::Messages& messages) {
  StartPictures pictures;
  const auto files = StartPictureFiles();
  for (size_t i = 0; i < files.size(); ++i) {
    QPixmap* target = i < kPlayPictures ? &pictures.playAndPause[i]
                                        : SideButtonPicture(pictures, i - kPlayPictures);
    if (!LoadBounded(*target, startDirectory / files[i], "BMP")) {
      messages.ShowPlain(kCannotOpenPictures);
      // Stopping here leaves this picture and every later one as default-constructed empty
      // pixmaps, as the header promises.
      break;
    }
  }
  return pictures;
}

std::optional<QIcon> LoadIcon(const std::filesystem::path& startDirectory) {
  QPixmap picture;
  // The icon passes the same size bound as the pictures, but a failure shows no message and only
  // yields nothing.
  if (!LoadBounded(picture, startDirectory / kIconFile, "ICO")) return std::nullopt;
  return QIcon(picture);
}

}  // namespace app
