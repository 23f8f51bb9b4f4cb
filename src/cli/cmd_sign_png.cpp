// quorel-cli sign-png: one LED frame drawn as the on-screen sign, saved as PNG.

#include <array>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "cli/arguments.h"
#include "cli/command_registry.h"
#include "cli/content_root.h"
#include "cli/output_files.h"
#include "cli/sign_colours.h"
#include "qt/image_files.h"
#include "render/led_frame.h"
#include "render/sign_painter.h"

namespace {

// Bounds and default of --size in pixels, enforced by IntValueOr in RunSignPng.
constexpr long kDefaultSize = 350;
constexpr long kSmallestSize = 16;
constexpr long kLargestSize = 4096;

constexpr char kHelp[] =
    "usage: quorel-cli sign-png [--model M] [--size S] --frame all|none|FILE -o OUT.png "
    "[--root DIR]\n"
    "\n"
    "Draws one LED frame as the on-screen sign (black face on white) into an S x S PNG.\n"
    "  --model M   sign model 1, 2 or 3 (default: ModelSelected of Config.ini, else 1)\n"
    "  --size S    width and height of the picture in pixels, 16 to 4096 (default 350);\n"
    "              the sign is scaled so that every LED lies inside it\n"
    "  --frame     all (every LED lit), none (every LED dark) or a file of 512 bytes:\n"
    "              64 rows of four 16-bit little-endian words, column 0 in bit 15\n"
    "  --root DIR  folder holding Config.ini (default: the current folder); the LED\n"
    "              colours come from ExternalLedSelected and InternalLedSelected, green\n"
    "              outside and red inside when it has none\n"
    "  -o OUT.png  the picture to write (replaced whole; folders above it are created)";

// The length is checked before any byte is read, so a file that is too short or too long is
// refused with its actual length.
render::LedFrame ReadFrameFile(const std::filesystem::path& path) {
  std::error_code error;
  const std::uintmax_t length = std::filesystem::file_size(path, error);
  if (error) throw std::runtime_error("cannot read frame file '" + path.string() + "'");
  if (length != render::kFrameBytes) {
    throw std::runtime_error("frame file '" + path.string() + "' holds " + std::to_string(length) +
                             " bytes; a frame is exactly " + std::to_string(render::kFrameBytes));
  }
  std::array<char, render::kFrameBytes> bytes{};
  std::ifstream in(path, std::ios::binary);
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // A short read, such as an open failure or a file that shrank after file_size, is refused as
  // well.
  if (in.gcount() != static_cast<std::streamsize>(bytes.size())) {
    throw std::runtime_error("cannot read frame file '" + path.string() + "'");
  }
  render::LedFrame frame;
  // Word i is built little-endian from bytes 2i and 2i+1. For example, the bytes 01 80 give the
  // word 0x8001.
  for (size_t i = 0; i < frame.words.size(); ++i) {
    const auto low = static_cast<uint8_t>(bytes[2 * i]);
    const auto high = static_cast<uint8_t>(bytes[2 * i + 1]);
    frame.words[i] = static_cast<uint16_t>(low | (high << 8));
  }
  return frame;
}

// The words all and none are matched before any path, so files with those names cannot be read
// here; a plain LedFrame is used for none.
render::LedFrame FrameNamed(const std::string& name) {
  render::LedFrame frame;
  if (name == "all") {
    frame.Fill();
  } else if (name != "none") {
    frame = ReadFrameFile(name);
  }
  return frame;
}

int RunSignPng(const std::vector<std::string>& rawArgs) {
  const cli::Arguments args(rawArgs, {"model", "size", "frame", "output", "root"});
  args.Words(0, "no words besides the options (see --help)");
  const auto output = args.Value("output");
  if (!output) throw cli::UsageError("missing -o OUT.png");
  cli::RequireExtension(*output, ".png", "-o");
  const auto frameName = args.Value("frame");
  if (!frameName) throw cli::UsageError("missing --frame all|none|FILE");

  const int size =
      static_cast<int>(args.IntValueOr("size", kDefaultSize, kSmallestSize, kLargestSize));
  // The default 0 lies outside 1 to 3, so it can only mean that --model was absent, and the model
  // then falls back to Config.ini.
  const long modelOption = args.IntValueOr("model", 0, 1, 3);
  const render::LedFrame frame = FrameNamed(*frameName);

  // The settings must be loaded before SettingOr and ConfiguredColours read ModelSelected and the
  // LED colours.
  cli::LoadSettingsFrom(args.ValueOr("root", "."));
  const int model =
      modelOption != 0 ? static_cast<int>(modelOption) : cli::SettingOr("ModelSelected", 1, 3, 1);
  const cli::LedColours colours = cli::ConfiguredColours();

  // FittingSize returns the LED scale at which the model fits a size-by-size picture; 0 means that
  // even the smallest scale does not fit.
  const unsigned scale = render::SignPainter::FittingSize(model, size, size);
  if (scale == 0) throw cli::UsageError("--size " + std::to_string(size) + " is too small");
  auto surface = qtseam::MakeImageSurface(size, size);
  render::SignPainter leds(scale, colours.inner, colours.outer, model);
  // The sign face and background are painted first, and the frame is then drawn over them, with
  // dark LEDs in the face colour.
  leds.PaintSign(*surface, cli::kSignFace, cli::kSignBackground);
  leds.SetOffColour(cli::kSignFace);
  leds.ShowFrameOnCanvas(frame, *surface, size, size);
  // Folders are created only after every check and the drawing have passed, so a failed run leaves
  // no new folders.
  cli::CreateFoldersFor(*output);
  if (!qtseam::SavePng(*surface, *output)) {
    throw std::runtime_error("cannot write '" + *output + "'");
  }
  return 0;
}

const cli::CommandRegistration kRegistration({"sign-png",
                                              "draw one LED frame as the sign, as a PNG picture",
                                              kHelp, RunSignPng});

}  // namespace
