/*
 * Gives code without Qt image surfaces and PNG reading and writing, with QImage kept behind
 * DrawSurface. Saving turns the surface into a QImage, encodes it to PNG in memory and hands the
 * bytes to the shared atomic file writer. Loading checks the file size before Qt decodes anything.
 */
#include "qt/image_files.h"

#include <QBuffer>
#include <QByteArray>
#include <QString>

#include "platform/files.h"
#include "qt/image_surface.h"

namespace qtseam {

namespace {

QString FromPath(const std::filesystem::path& path) {
  return QString::fromStdString(path.string());
}

// Any surface as a QImage: an image surface directly, others pixel by pixel.
QImage ImageOf(platform::DrawSurface& surface) {
  // An ImageSurface yields its own image after its painter is flushed; any other surface is copied
  // through PixelAt.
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
  // Encoded in memory, then saved through the one atomic replace that every
  // other writer uses.
  QByteArray png;
  QBuffer buffer(&png);
  if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) return false;
  return platform::WriteFileAtomically(path, std::string_view(png.constData(), png.size()));
}

std::unique_ptr<platform::DrawSurface> LoadPng(const std::filesystem::path& path) {
  std::error_code error;
  const std::uintmax_t bytes = std::filesystem::file_size(path, error);
  // A size that cannot be read fails like an oversized file, before Qt opens it.
  if (error || bytes > kLargestPngBytes) return nullptr;
  QImage image;
  if (!image.load(FromPath(path), "PNG")) return nullptr;
  return std::make_unique<ImageSurface>(std::move(image));
}

}  // namespace qtseam
