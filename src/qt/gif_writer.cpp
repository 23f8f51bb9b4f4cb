/*
 * Turns a series of surface snapshots into an animated GIF through giflib, with every byte routed
 * into an atomic file writer. AddPicture copies each surface into a pending buffer and writes the
 * previous pending picture only once the new time shows it stood at least one hundredth; Finish
 * writes the last one and commits the file. WritePending stores only the box that differs from
 * what the film already shows, with a palette built for that box, and splits delays too long for
 * the 16-bit field. Calls must run constructor, then AddPicture any number of times, then Finish.
 */
#include "qt/gif_writer.h"

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "platform/files.h"

namespace qtseam {

namespace {

constexpr int kLongestDelay = 0xFFFF;  // the delay field is 16 bits
// A GIF colour map holds at most 256 entries, and each pixel index here is one byte.
constexpr int kMaxPaletteSize = 256;

// The box of pixels that differ between two pictures of the same size.
struct Box {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool Empty() const { return width == 0 || height == 0; }
};

// Scans every pixel and keeps the smallest and largest differing x and y; pictures of different
// sizes count as wholly changed, as when nothing has been shown yet and `before` is empty.
// Example: differences at (3,5) and (7,2) give left 3, top 2, width 5, height 4.
Box ChangedBox(const std::vector<platform::Colour>& before,
               const std::vector<platform::Colour>& after, int width, int height) {
  if (before.size() != after.size()) return {0, 0, width, height};
  int left = width, right = -1, top = height, bottom = -1;
  for (int y = 0; y < height; ++y) {
    const size_t row = static_cast<size_t>(y) * static_cast<size_t>(width);
    for (int x = 0; x < width; ++x) {
      if (before[row + x] == after[row + x]) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  // right stays -1 only when no pixel differed, which gives an empty box.
  if (right < 0) return {};
  return {left, top, right - left + 1, bottom - top + 1};
}

// Sums the squared differences of the three 8-bit channels in the low 24 bits; channels differing
// by 3, 4 and 0 give 25.
int SquaredDistance(platform::Colour a, platform::Colour b) {
  int sum = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
    sum += d * d;
  }
  return sum;
}

// The colours of one picture's part and each pixel's index among them. A
// part with more than 256 colours takes the nearest of the first 256.
class Palette {
 public:
  // Each new colour takes the next free index until 256 are taken; later colours map to the
  // nearest earlier one, and every answer is cached so repeated pixels cost one lookup.
  GifByteType IndexOf(platform::Colour colour) {
    const auto found = indexes_.find(colour);
    if (found != indexes_.end()) return found->second;
    GifByteType index = 0;
    if (colours_.size() < kMaxPaletteSize) {
      index = static_cast<GifByteType>(colours_.size());
      colours_.push_back(colour);
    } else {
      index = Nearest(colour);
    }
    indexes_.emplace(colour, index);
    return index;
  }

  // A colour map of a power-of-two size, at least 2, as the format wants.
  ColorMapObject* MakeMap() const {
    // Smallest power of two not below the colour count, but at least 2: 1 colour gives 2, 3 give
    // 4, 200 give 256; entries past the colour count stay zero from the initialised array.
    int size = 2;
    while (size < static_cast<int>(colours_.size())) size *= 2;
    std::array<GifColorType, kMaxPaletteSize> entries{};
    for (size_t i = 0; i < colours_.size(); ++i) {
      // Red sits in the low byte of a Colour, then green, then blue.
      entries[i] = {static_cast<GifByteType>(colours_[i] & 0xFF),
                    static_cast<GifByteType>((colours_[i] >> 8) & 0xFF),
                    static_cast<GifByteType>((colours_[i] >> 16) & 0xFF)};
    }
    return GifMakeMapObject(size, entries.data());
  }

 private:
  // Linear search; on a tie the lower index is kept.
  GifByteType Nearest(platform::Colour colour) const {
    size_t best = 0;
    for (size_t i = 1; i < colours_.size(); ++i) {
      if (SquaredDistance(colours_[i], colour) < SquaredDistance(colours_[best], colour)) best = i;
    }
    return static_cast<GifByteType>(best);
  }

  std::vector<platform::Colour> colours_;
  std::unordered_map<platform::Colour, GifByteType> indexes_;
};

}  // namespace

// The library writes through the one atomic writer, so the film appears
// under its name only when complete and nothing else beside it is touched.
struct GifWriter::File {
  std::filesystem::path target;
  platform::AtomicFileWriter writer;
  // Null once Close has ended it, which the destructor uses to tell an unfinished film.
  GifFileType* gif = nullptr;
  // Set by Check on any GIF_ERROR and never cleared, so one failed call fails the whole file at
  // Close.
  bool failed = false;

  // giflib's write callback: UserData holds the File given to EGifOpen, and returning 0 instead of
  // count reports a failed append.
  static int Output(GifFileType* gif, const GifByteType* bytes, int count) {
    auto* file = static_cast<File*>(gif->UserData);
    if (count <= 0) return 0;
    return file->writer.Append(bytes, static_cast<size_t>(count)) ? count : 0;
  }

  void Check(int result) {
    if (result == GIF_ERROR) failed = true;
  }

  // Ends the library's file; true when every write succeeded.
  bool Close() {
    // A handle already ended, or never opened, counts as failure.
    if (gif == nullptr) return false;
    int error = 0;
    Check(EGifCloseFile(gif, &error));
    gif = nullptr;
    return !failed;
  }

  // Ends the library's side first so its last bytes reach the writer before the partial file is
  // abandoned.
  void Discard() {
    Close();
    writer.Abandon();
  }
};

GifWriter::GifWriter(const std::filesystem::path& path, int width, int height)
    : file_(std::make_unique<File>()), width_(width), height_(height) {
  // The screen descriptor holds 16-bit dimensions, so sizes outside 1 to 65535 are refused before
  // anything is created.
  if (width <= 0 || height <= 0 || width > 0xFFFF || height > 0xFFFF) {
    throw std::runtime_error("a GIF picture cannot be " + std::to_string(width) + "x" +
                             std::to_string(height));
  }
  file_->target = path;
  int error = 0;
  // EGifOpen is reached only after the writer has begun; either failure abandons the writer and
  // throws.
  if (file_->writer.Begin(path)) file_->gif = EGifOpen(file_.get(), &File::Output, &error);
  if (file_->gif == nullptr) {
    file_->writer.Abandon();
    throw std::runtime_error("cannot write '" + path.string() + "'");
  }
  // GIF89 is needed for the graphics-control and application extensions written later.
  EGifSetGifVersion(file_->gif, true);
  // Colour resolution 8 and no global colour map: each part carries its own local map from
  // WritePending.
  file_->Check(EGifPutScreenDesc(file_->gif, width, height, 8, 0, nullptr));
  // Loop for ever.
  static const GifByteType kLoopName[] = "NETSCAPE2.0";
  // Sub-block 1 followed by a little-endian loop count of 0, which viewers read as repeating
  // without end.
  static const GifByteType kLoopForever[] = {1, 0, 0};
  // Header errors are only recorded here; they surface when Finish closes the file.
  file_->Check(EGifPutExtensionLeader(file_->gif, APPLICATION_EXT_FUNC_CODE));
  file_->Check(EGifPutExtensionBlock(file_->gif, 11, kLoopName));
  file_->Check(EGifPutExtensionBlock(file_->gif, 3, kLoopForever));
  file_->Check(EGifPutExtensionTrailer(file_->gif));
}

GifWriter::~GifWriter() {
  // A writer destroyed without a successful Finish abandons its partial file rather than
  // committing it.
  if (file_->gif != nullptr) file_->Discard();
}

// Rounds each end to the nearest hundredth before subtracting: 0 to 14 ms gives 1 - 0 = 1, 14 to
// 24 ms gives 2 - 1 = 1, and 0 to 4 ms gives 0; widening to 64 bits keeps ms + 5 from wrapping
// near the 32-bit maximum.
int GifWriter::DelayOf(uint32_t startMs, uint32_t endMs) {
  const auto hundredths = [](uint32_t ms) { return (static_cast<uint64_t>(ms) + 5) / 10; };
  if (endMs <= startMs) return 0;
  return static_cast<int>(hundredths(endMs) - hundredths(startMs));
}

void GifWriter::AddPicture(const platform::DrawSurface& surface, uint32_t ms) {
  // A pending picture is written only once its stand is known; if that rounds to 0 hundredths it
  // is dropped and the new picture replaces it.
  if (hasPending_) {
    const int delay = DelayOf(pendingMs_, ms);
    if (delay > 0) WritePending(delay);
  }
  // Copies only the overlap of surface and film: a larger surface is cropped, and the rest of the
  // film-sized buffer stays 0.
  const int width = std::min(width_, surface.Width());
  const int height = std::min(height_, surface.Height());
  pending_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      pending_[static_cast<size_t>(y) * static_cast<size_t>(width_) + x] = surface.PixelAt(x, y);
    }
  }
  pendingMs_ = ms;
  hasPending_ = true;
}

void GifWriter::WritePending(int delay) {
  // Comparing with shown_ lets each part cover only changed pixels; DISPOSE_DO_NOT keeps earlier
  // pixels visible around it.
  Box box = ChangedBox(shown_, pending_, width_, height_);
  // An unchanged picture still needs a part to carry its delay.
  if (box.Empty()) box = {0, 0, 1, 1};
  while (delay > 0) {
    // Delays above 65535 hundredths are split: 150000 gives parts of 65535, 65535 and 18930, the
    // later two each carrying one unchanged pixel.
    const int part = std::min(delay, kLongestDelay);
    GraphicsControlBlock control{DISPOSE_DO_NOT, false, part, NO_TRANSPARENT_COLOR};
    GifByteType extension[4];
    const size_t length = EGifGCBToExtension(&control, extension);
    file_->Check(
        EGifPutExtension(file_->gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension));
    // A fresh palette for each part, so each local map holds only that part's colours.
    Palette palette;
    std::vector<GifPixelType> rows(static_cast<size_t>(box.width) *
                                   static_cast<size_t>(box.height));
    for (int y = 0; y < box.height; ++y) {
      for (int x = 0; x < box.width; ++x) {
        const size_t source = static_cast<size_t>(box.top + y) * static_cast<size_t>(width_) +
                              static_cast<size_t>(box.left + x);
        rows[static_cast<size_t>(y) * static_cast<size_t>(box.width) + x] =
            palette.IndexOf(pending_[source]);
      }
    }
    ColorMapObject* map = palette.MakeMap();
    // Not interlaced, so rows go out top to bottom, one EGifPutLine call each.
    file_->Check(
        EGifPutImageDesc(file_->gif, box.left, box.top, box.width, box.height, false, map));
    GifFreeMapObject(map);
    for (int y = 0; y < box.height; ++y) {
      file_->Check(EGifPutLine(
          file_->gif, rows.data() + static_cast<size_t>(y) * static_cast<size_t>(box.width),
          box.width));
    }
    delay -= part;
    box = {0, 0, 1, 1};  // the rest of a very long stand repeats one unchanged pixel
  }
  // Kept in full so the next picture's changed box is measured against what the viewer now shows.
  shown_ = pending_;
  ++written_;
}

void GifWriter::Finish(uint32_t endMs) {
  if (hasPending_) {
    // The first picture shows at least one hundredth, so a film is never empty.
    const int delay = std::max(DelayOf(pendingMs_, endMs), written_ == 0 ? 1 : 0);
    if (delay > 0) WritePending(delay);
    hasPending_ = false;
  }
  // Close pushes giflib's last bytes into the writer before Commit puts the file in place; if
  // either fails, the partial file is discarded and the target is left as it was.
  if (!file_->Close() || !file_->writer.Commit()) {
    file_->Discard();
    throw std::runtime_error("cannot write '" + file_->target.string() + "'");
  }
}

}  // namespace qtseam
