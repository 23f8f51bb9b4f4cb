#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/draw_surface.h"

namespace qtseam {

// Writes an animated GIF, picture by picture, from a drawing surface of a
// fixed size. Each picture is given the time at which it appeared; it stands
// until the next one appears (or the end). GIF delays count hundredths of a
// second, so the times are rounded to the nearest hundredth before they are
// subtracted: rounding errors never add up over a long film, and a picture
// that stands less than about 10 ms is left out in favour of the next one.
// Only the part of a picture that changed is stored. The file is written
// beside the target and renamed over it when complete.
class GifWriter {
 public:
  // Throws std::runtime_error when the file cannot be started.
  GifWriter(const std::filesystem::path& path, int width, int height);
  ~GifWriter();
  GifWriter(const GifWriter&) = delete;
  GifWriter& operator=(const GifWriter&) = delete;

  // The surface's pixels, shown from `ms` on (times must not go back).
  void AddPicture(const platform::DrawSurface& surface, uint32_t ms);
  // Closes the film at `endMs` and puts the file in place. Throws
  // std::runtime_error when it cannot be written (the target is untouched).
  void Finish(uint32_t endMs);

  // Pictures written so far (left-out ones not counted).
  size_t PictureCount() const { return written_; }

  // Hundredths of a second of a picture that stands from `startMs` to `endMs`.
  static int DelayOf(uint32_t startMs, uint32_t endMs);

 private:
  struct File;
  void WritePending(int delay);

  std::unique_ptr<File> file_;
  int width_;
  int height_;
  std::vector<platform::Colour> pending_;  // picture not yet written
  uint32_t pendingMs_ = 0;
  bool hasPending_ = false;
  std::vector<platform::Colour> shown_;  // what the film shows after the last written picture
  size_t written_ = 0;
};

}  // namespace qtseam
