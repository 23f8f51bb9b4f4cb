// quorel-cli text: one line of text in an LED font, placed as a word shown
// on the sign is placed.

#include <string>
#include <vector>

#include "cli/arguments.h"
#include "cli/command_registry.h"
#include "cli/frame_output.h"
#include "platform/text_codec.h"
#include "render/led_fonts.h"
#include "render/shape_types.h"

namespace {

constexpr char kHelp[] =
    "usage: quorel-cli text --font F [--model M] TEXT [--format ascii|hex|png] [-o OUT]\n"
    "                       [--size S] [--root DIR]\n"
    "\n"
    "Draws TEXT (UTF-8, converted to Windows-1252) in LED font F into an empty frame:\n"
    "centred at x = -(width / 2) on the font's line top, clipped to the text window.\n"
    "Spaces are drawn; the line ends at the first control character.\n"
    "  --font F     LED font number, 0 to 15 (required)\n"
    "  --model M    sign model 1, 2 or 3 (default 1)\n"
    "  --format     ascii: '@0' and 64 lines of '#' lit / '.' dark; hex: '0 ' and\n"
    "               1024 hex digits; png: the frame drawn as the sign. Default: png\n"
    "               when OUT ends in .png, else ascii; a format OUT's name contradicts\n"
    "               is refused\n"
    "  --size S     pixels of the PNG picture, 32 to 1024 (default 512)\n"
    "  -o OUT       write to OUT instead of standard output (required for png)\n"
    "  --root DIR   folder of Config.ini for the LED colours of the PNG (default .)";

// The line is centred on x = 0. For example, a width of 21 starts at -(21 / 2) = -10, wrapped by
// WrapCoord, and each DrawChar returns the advance that moves x on to the next character.
render::LedFrame DrawLine(const render::LedFonts& fonts, uint8_t font, const std::string& text) {
  render::LedFrame frame;
  const uint8_t width = render::LedFonts::TextWidth(font, text);
  render::Coord x = render::WrapCoord(-(width / 2));
  const render::Coord y = fonts.LineTop(font);
  for (char c : text) {
    const auto ch = static_cast<uint8_t>(c);
    // Any byte below 32 ends the line, so nothing after a tab or newline is drawn.
    if (ch < 32) break;
    x = render::WrapCoord(x + fonts.DrawChar(frame, x, y, ch, font));
  }
  return frame;
}

int RunText(const std::vector<std::string>& rawArgs) {
  const cli::Arguments args(rawArgs, {"font", "model", "format", "output", "size", "root"});
  // This check is needed because IntValueOr would otherwise fall back to font 0 without a word.
  if (!args.Has("font")) throw cli::UsageError("--font F is required (0 to 15)");
  const auto font = static_cast<uint8_t>(args.IntValueOr("font", 0, 0, 15));
  const int model = static_cast<int>(args.IntValueOr("model", 1, 1, 3));
  // The text is converted to Windows-1252, so that each character is one byte when it reaches
  // DrawChar.
  const std::string text = platform::Utf8ToCp1252(args.Words(1, "one TEXT")[0]);

  cli::FrameOutput output(cli::FrameOutput::OptionsFrom(args, model, 512));
  // The single frame is given time 0, and no change tracking is needed.
  output.AddFrame(0, DrawLine(render::LedFonts(model), font, text));
  output.Finish();
  return 0;
}

const cli::CommandRegistration kRegistration({"text", "draw one line of text in an LED font", kHelp,
                                              RunText});

}  // namespace
