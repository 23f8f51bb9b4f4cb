/*
 * Collects rendered LED frames and writes them as hex or ascii text, or as PNG pictures of the
 * sign. FormatFor and OptionsFrom settle the format from --format and the output name before any
 * frame arrives. AddFrame then writes text straight to stdout, buffers it for a file, or stores
 * the frame for pictures. Finish must be called last: it flushes stdout, writes the buffered text
 * atomically, or paints the stored frames into one strip or into numbered files. CellSurface and
 * FramePainter let the sign painter draw each frame into its own square of a larger picture.
 */
#include "cli/frame_output.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <vector>

#include "cli/content_root.h"
#include "cli/output_files.h"
#include "cli/sign_colours.h"
#include "qt/image_files.h"
#include "render/sign_painter.h"
#include "settings/text_file.h"

namespace cli {
namespace {

constexpr int kFramesPerStripRow = 16;
// A strip beyond this many frames would be an unwieldy picture.
constexpr size_t kLargestStrip = 1024;

// Loads Config.ini from the root first so that ConfiguredColours picks up its LED colours.
LedColours ColoursFrom(const std::filesystem::path& root) {
  LoadSettingsFrom(root);
  return ConfiguredColours();
}

// One square cell of a larger surface, seen as a surface of its own, so the
// LED renderer can draw a frame anywhere in a strip.
class CellSurface final : public platform::DrawSurface {
 public:
  // Keeps only a reference to target, which must outlive the cell.
  CellSurface(platform::DrawSurface& target, int size) : target_(target), size_(size) {}

  // Sets the cell's top-left corner in the target; every draw and PixelAt is shifted by it. E.g.
  // after MoveTo(256, 128), a fill at (0, 0) lands at (256, 128).
  void MoveTo(int left, int top) {
    left_ = left;
    top_ = top;
  }

  // Reports the cell size rather than the target's, so the painter fits the sign into one cell.
  int Width() const override { return size_; }
  int Height() const override { return size_; }
  void FillRectangle(int left, int top, int right, int bottom, platform::Colour colour) override {
    target_.FillRectangle(left + left_, top + top_, right + left_, bottom + top_, colour);
  }
  // The points are copied so that the caller's array is not shifted in place.
  void FillPolygon(const platform::Point* points, size_t count, platform::Colour colour) override {
    std::vector<platform::Point> moved(points, points + count);
    for (platform::Point& point : moved) point = {point.x + left_, point.y + top_};
    target_.FillPolygon(moved.data(), moved.size(), colour);
  }
  void FillEllipse(int left, int top, int right, int bottom, platform::Colour colour) override {
    target_.FillEllipse(left + left_, top + top_, right + left_, bottom + top_, colour);
  }
  platform::Colour PixelAt(int x, int y) const override {
    return target_.PixelAt(x + left_, y + top_);
  }

 private:
  platform::DrawSurface& target_;
  int size_;
  int left_ = 0;
  int top_ = 0;
};

// Draws frames as the sign, each into a square cell of a surface.
class FramePainter {
 public:
  // The sign painter is sized once by FittingSize for a square cell and reused for every frame.
  // LEDs that are off take the sign face colour.
  FramePainter(int model, int cellSize, LedColours colours)
      : cellSize_(cellSize),
        leds_(render::SignPainter::FittingSize(model, cellSize, cellSize), colours.inner,
              colours.outer, model) {
    leds_.SetOffColour(kSignFace);
  }

  // The sign is painted first and the frame's LEDs over it, into whatever position the cell was
  // moved to.
  void Paint(const render::LedFrame& frame, CellSurface& cell) {
    leds_.PaintSign(cell, kSignFace, kSignBackground);
    leds_.ShowFrameOnCanvas(frame, cell, cellSize_, cellSize_);
  }

 private:
  int cellSize_;
  render::SignPainter leds_;
};

constexpr const char* kPngExtension = ".png";

// A name that can only be a folder: one that exists, or ends in "/".
bool IsFolderName(const std::filesystem::path& path) {
  std::error_code error;
  // !has_filename() is true for a path ending in a separator, e.g. "out/", even before the folder
  // exists. The error_code keeps a bad path from throwing.
  return std::filesystem::is_directory(path, error) || !path.has_filename();
}

// Where png output writes numbered pictures rather than one strip: a
// folder, or a name without extension (created as a folder).
bool IsPictureFolder(const std::filesystem::path& path) {
  return IsFolderName(path) || !path.has_extension();
}

void SavePicture(platform::DrawSurface& surface, const std::filesystem::path& path) {
  if (!qtseam::SavePng(surface, path)) {
    throw std::runtime_error("cannot write '" + path.string() + "'");
  }
}

}  // namespace

FrameOutput::FrameOutput(Options options) : options_(std::move(options)) {
  if (options_.format == Format::kPng && !options_.output) {
    throw UsageError("png output needs -o OUT (a .png file or a folder)");
  }
}

FrameOutput::~FrameOutput() = default;

FrameOutput::Format FrameOutput::ParseFormat(const std::string& name) {
  if (name == "ascii") return Format::kAscii;
  if (name == "hex") return Format::kHex;
  if (name == "png") return Format::kPng;
  throw UsageError("unknown format '" + name + "' (ascii, hex or png)");
}

// Without --format: -o a.png or -o out/ gives png, -o log.txt gives ascii, and a name with another
// picture extension is refused. A name without an extension, such as "frames", gives ascii written
// to that file; yet with --format png the same name becomes a picture folder. The .png test uses
// LowerExtension, so ".PNG" counts too.
FrameOutput::Format FrameOutput::FormatFor(const std::optional<std::string>& format,
                                           const std::optional<std::filesystem::path>& output) {
  const bool folder = output && IsFolderName(*output);
  const bool png = output && LowerExtension(*output) == kPngExtension;
  if (!format) {
    if (output && !folder && !png && HasPictureExtension(*output)) {
      throw UsageError("-o " + output->string() +
                       ": frames are written as .png pictures or as text, not as " +
                       LowerExtension(*output));
    }
    return folder || png ? Format::kPng : Format::kAscii;
  }
  const Format chosen = ParseFormat(*format);
  if (!output) return chosen;
  if (chosen == Format::kPng && !IsPictureFolder(*output) && !png) {
    throw UsageError("--format png writes a .png picture or a folder of them, not -o " +
                     output->string());
  }
  if (chosen != Format::kPng && (folder || HasPictureExtension(*output))) {
    throw UsageError("--format " + *format + " writes text, not -o " + output->string());
  }
  return chosen;
}

FrameOutput::Options FrameOutput::OptionsFrom(const Arguments& arguments, int model,
                                              long defaultCellSize) {
  Options options;
  const auto output = arguments.Value("output");
  options.format = FormatFor(arguments.Value("format"),
                             output ? std::optional<std::filesystem::path>(*output) : std::nullopt);
  if (output) options.output = *output;
  options.model = model;
  options.root = arguments.ValueOr("root", ".");
  // The cell size is bounded to 32..1024 pixels.
  options.cellSize = static_cast<int>(arguments.IntValueOr("size", defaultCellSize, 32, 1024));
  return options;
}

// Each 16-bit word becomes exactly four uppercase hex digits, and digits has room for four plus
// the terminator. E.g. 0x00A5 adds "00A5".
std::string FrameOutput::HexLine(uint32_t ms, const render::LedFrame& frame) {
  std::string line = std::to_string(ms) + ' ';
  char digits[5];
  for (uint16_t word : frame.words) {
    std::snprintf(digits, sizeof digits, "%04X", word);
    line += digits;
  }
  return line + '\n';
}

std::string FrameOutput::AsciiBlock(uint32_t ms, const render::LedFrame& frame) {
  std::string block = '@' + std::to_string(ms) + '\n';
  for (int row = 0; row < render::kFrameRows; ++row) {
    for (int column = 0; column < render::kFrameColumns; ++column) {
      block += frame.Lit(column, row) ? '#' : '.';
    }
    block += '\n';
  }
  return block;
}

// PNG frames are only stored here together with their time. Drawing waits for Finish, which needs
// the total count to size the strip.
void FrameOutput::AddFrame(uint32_t ms, const render::LedFrame& frame) {
  switch (options_.format) {
    case Format::kHex:
      WriteText(HexLine(ms, frame));
      break;
    case Format::kAscii:
      WriteText(AsciiBlock(ms, frame));
      break;
    case Format::kPng:
      pictures_.emplace_back(ms, frame);
      break;
  }
}

void FrameOutput::AddChangedFrame(uint32_t ms, const render::LedFrame& frame) {
  // Only frame contents are compared, never times, so a frame equal to the previous one is dropped
  // even though its time differs.
  if (lastAdded_ && *lastAdded_ == frame) return;
  lastAdded_ = frame;
  AddFrame(ms, frame);
}

// For a file, the text is buffered whole so that Finish can write it in one atomic step.
void FrameOutput::WriteText(const std::string& text) {
  if (options_.output) {
    text_ += text;
  } else {
    std::fwrite(text.data(), 1, text.size(), stdout);
  }
}

// The PNG branch needs no stdout case, because the constructor already requires an output for png.
void FrameOutput::Finish() {
  if (options_.format == Format::kPng) {
    WritePictures();
    return;
  }
  if (!options_.output) {
    std::fflush(stdout);
    return;
  }
  // Missing parent folders are created before the atomic write.
  CreateFoldersFor(*options_.output);
  if (!settings::WriteFileAtomically(*options_.output, text_)) {
    throw std::runtime_error("cannot write '" + options_.output->string() + "'");
  }
}

// The colours are read from options_.root at this point, not when the object was constructed.
void FrameOutput::WritePictures() const {
  const std::filesystem::path& path = *options_.output;
  FramePainter painter(options_.model, options_.cellSize, ColoursFrom(options_.root));
  if (IsPictureFolder(path)) {
    CreateOutputFolder(path);
    // One cell-sized picture is reused for every file, and the cell stays at (0, 0).
    auto picture = qtseam::MakeImageSurface(options_.cellSize, options_.cellSize);
    CellSurface cell(*picture, options_.cellSize);
    for (size_t i = 0; i < pictures_.size(); ++i) {
      char name[48];
      // The name holds a four-digit zero-padded index and the frame time, so files sort in frame
      // order. E.g. frame 3 at 1500 ms becomes frame_0003_1500ms.png.
      std::snprintf(name, sizeof name, "frame_%04zu_%ums.png", i,
                    static_cast<unsigned>(pictures_[i].first));
      painter.Paint(pictures_[i].second, cell);
      SavePicture(*picture, path / name);
    }
    return;
  }
  if (pictures_.size() > kLargestStrip) {
    throw std::runtime_error(std::to_string(pictures_.size()) +
                             " frames are too many for one strip (at most " +
                             std::to_string(kLargestStrip) + "); give a folder as -o");
  }
  // With no frames the strip still gets one cell, so a picture is written anyway. E.g. 40 frames
  // give min(40, 16) = 16 columns and (40 + 15) / 16 = 3 rows.
  const int count = static_cast<int>(std::max<size_t>(pictures_.size(), 1));
  const int columns = std::min(count, kFramesPerStripRow);
  const int rows = (count + kFramesPerStripRow - 1) / kFramesPerStripRow;
  auto strip = qtseam::MakeImageSurface(columns * options_.cellSize, rows * options_.cellSize);
  // The background fill also covers the cells left empty in the last row.
  strip->FillRectangle(0, 0, strip->Width(), strip->Height(), kSignBackground);
  CellSurface cell(*strip, options_.cellSize);
  for (size_t i = 0; i < pictures_.size(); ++i) {
    // Frame i goes to column i % 16 and row i / 16; e.g. frame 17 lands in column 1 of row 1.
    cell.MoveTo(static_cast<int>(i % kFramesPerStripRow) * options_.cellSize,
                static_cast<int>(i / kFramesPerStripRow) * options_.cellSize);
    painter.Paint(pictures_[i].second, cell);
  }
  CreateFoldersFor(path);
  SavePicture(*strip, path);
}

}  // namespace cli
