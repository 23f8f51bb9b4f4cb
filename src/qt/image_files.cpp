#include "qt/image_files.h"

#include <QSaveFile>
#include <QString>

#include "qt/image_surface.h"

namespace qtseam {

namespace {

QString FromPath(const std::filesystem::path& path) {
  return QString::fromStdString(path.string());
}

// Any surface as a QImage: an image surface directly, others pixel by pixel.
QImage ImageOf(platform::DrawSurface& surface) {
  if (auto* image = dynamic_cast<ImageSurface*>(&surface)) return image->Image();
  QImage copy(surface.Width(), surface.Height(), QImage::Format_RGB32);
  for (int y = 0; y < surface.Height(); ++y) {
    for (int x = 0; x < surface.Width(); ++x)
      copy.setPixelColor(x, y, ToQColor(surface.PixelAt(x, y)));
  }
  return copy;
}

}  // namespace

std::unique_ptr<platform::DrawSurface> MakeImageSurface(int width, int height) {
  return std::make_unique<ImageSurface>(width, height);
}

bool SavePng(platform::DrawSurface& surface, const std::filesystem::path& path) {
  const QImage image = ImageOf(surface);
  if (image.isNull()) return false;
  QSaveFile file(FromPath(path));
  if (!file.open(QIODevice::WriteOnly)) return false;
  if (!image.save(&file, "PNG")) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}

std::unique_ptr<platform::DrawSurface> LoadPng(const std::filesystem::path& path) {
  std::error_code error;
  const std::uintmax_t bytes = std::filesystem::file_size(path, error);
  if (error || bytes > kLargestPngBytes) return nullptr;
  QImage image;
  if (!image.load(FromPath(path), "PNG")) return nullptr;
  return std::make_unique<ImageSurface>(std::move(image));
}

}  // namespace qtseam
