#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cli/arguments.h"
#include "render/led_frame.h"

namespace cli {

// The lines of a command's help that describe --format and --size, which
// every command writing frames shares.
inline constexpr char kFrameFormatHelp[] =
    "  --format     ascii: '@<ms>' and 64 lines of '#' lit / '.' dark;\n"
    "               hex: '<ms> ' and 1024 hex digits, rows top to bottom, four words each;\n"
    "               png: the frames drawn as the sign, one strip picture (at most 1024\n"
    "               frames), or numbered pictures when OUT is a folder (created);\n"
    "               default: png when OUT ends in .png or is a folder, else ascii; a\n"
    "               format OUT's name contradicts (png into .txt, text into .png) is refused\n"
    "  --size S     pixels per frame in PNG pictures, 32 to 1024 (default 128)\n";

// Where the render commands put their frames: text on standard output (or a
// file), or PNG pictures of the sign.
//   hex:   one line per frame, "<ms> " and 1024 hex digits: the 64 rows top to
//          bottom, each row's four 16-bit words most significant digit first
//   ascii: "@<ms>", then 64 lines of 64 characters, '#' lit and '.' dark
//   png:   the frames drawn as the sign, as one strip picture, or as numbered
//          files when the output is a folder (created when missing)
class FrameOutput {
 public:
  enum class Format { kAscii, kHex, kPng };

  struct Options {
    Format format = Format::kAscii;
    std::optional<std::filesystem::path> output;  // standard output when absent (text only)
    int model = 1;                                // the sign drawn in PNG pictures
    std::filesystem::path root = ".";             // folder of Config.ini for the LED colours
    int cellSize = 128;                           // pixels per frame in PNG pictures
  };

  // Throws cli::UsageError for a PNG output without a path.
  explicit FrameOutput(Options options);
  ~FrameOutput();
  FrameOutput(const FrameOutput&) = delete;
  FrameOutput& operator=(const FrameOutput&) = delete;

  // Parses "ascii", "hex" or "png"; throws cli::UsageError otherwise.
  static Format ParseFormat(const std::string& name);
  // The format of an output: --format when given, else png for a .png file
  // or a folder (an existing one or a name ending in "/") and ascii
  // otherwise. A format the output's name contradicts (pictures into a .txt
  // or a .gif, text into a .png or a folder) is a UsageError. Pictures go to
  // a folder, created when missing, when the name has no extension.
  static Format FormatFor(const std::optional<std::string>& format,
                          const std::optional<std::filesystem::path>& output);
  // The options the render commands share: --format, -o OUT, --root DIR and
  // --size S (32 to 1024, default `defaultCellSize`).
  static Options OptionsFrom(const Arguments& arguments, int model, long defaultCellSize);

  void AddFrame(uint32_t ms, const render::LedFrame& frame);
  // Adds `frame` only when it differs from the frame added before (the
  // first always), so a still sign writes nothing.
  void AddChangedFrame(uint32_t ms, const render::LedFrame& frame);
  // Writes what is still held (the PNG pictures; the text file). Throws
  // std::runtime_error when the output cannot be written.
  void Finish();

  static std::string HexLine(uint32_t ms, const render::LedFrame& frame);
  static std::string AsciiBlock(uint32_t ms, const render::LedFrame& frame);

 private:
  void WriteText(const std::string& text);
  void WritePictures() const;

  Options options_;
  std::string text_;  // held until Finish when writing to a file
  std::vector<std::pair<uint32_t, render::LedFrame>> pictures_;
  std::optional<render::LedFrame> lastAdded_;
};

}  // namespace cli
