// quorel-cli font-sheet: all 224 glyphs of one LED font, drawn large for review.

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "cli/arguments.h"
#include "cli/command_registry.h"
#include "cli/output_files.h"
#include "qt/image_files.h"
#include "render/font_tables.h"
#include "render/led_fonts.h"

namespace {

constexpr int kGridColumns = 16;
constexpr int kGridRows = render::kGlyphCount / kGridColumns;  // 14
constexpr int kCellLeds = render::kGlyphRowCount + 2;          // a glyph and a margin
constexpr uint8_t kLabelFont = 12;                             // Terminal, the smallest
constexpr platform::Colour kBackground = platform::MakeColour(0, 0, 0);
constexpr platform::Colour kCell = platform::MakeColour(40, 40, 40);
constexpr platform::Colour kAdvance = platform::MakeColour(30, 60, 90);
constexpr platform::Colour kLit = platform::MakeColour(255, 200, 0);
constexpr platform::Colour kLabel = platform::MakeColour(160, 160, 160);

constexpr char kHelp[] =
    "usage: quorel-cli font-sheet --font F -o OUT.png [--scale P]\n"
    "\n"
    "Draws the 224 glyphs (characters 0x20 to 0xFF) of LED font F as a 16 x 14 grid:\n"
    "rows 0x2_ to 0xF_, columns _0 to _F, labelled in hexadecimal. Each glyph shows its\n"
    "16 x 16 cell; the columns it advances by (width plus gap, at most 15) are tinted\n"
    "blue and lit pixels are yellow.\n"
    "  --font F     LED font number, 0 to 15 (required)\n"
    "  --scale P    pixels per LED, 2 to 16 (default 6)\n"
    "  -o OUT.png   the picture to write (replaced whole; folders above it are created)";

// Draws in LED units: each LED is a scale_ by scale_ square of pixels, so at scale 6 the LED in
// column 3 starts at pixel 18.
class SheetPainter {
 public:
  SheetPainter(platform::DrawSurface& surface, int scale) : surface_(surface), scale_(scale) {}

  void Led(int column, int row, platform::Colour colour) {
    const int left = column * scale_;
    const int top = row * scale_;
    surface_.FillRectangle(left, top, left + scale_, top + scale_, colour);
  }

  // One glyph with its cell's top left LED at (column, row).
  void Glyph(uint8_t font, uint8_t ch, int column, int row, platform::Colour lit, bool showCell) {
    const render::FontInfo& info = render::FontInfoOf(font);
    // The glyph table starts at firstChar, so the code is offset into it. Each row is a 16-bit
    // word whose top bit (0x8000) is the leftmost LED.
    const render::GlyphBitmap& glyph = (*info.glyphs)[ch - info.firstChar];
    // The advance is capped at 15 columns. For example, width 14 plus gap 2 tints only 15.
    const int advance = std::min(render::LedFonts::GlyphWidth(font, ch) + info.gap, 15);
    for (int i = 0; i < render::kGlyphRowCount; ++i) {
      for (int j = 0; j < 16; ++j) {
        const bool on = (glyph[i] & (0x8000u >> j)) != 0;
        // Lit LEDs are always drawn. Unlit ones are drawn only when showCell is set, which labels
        // leave off so their digits sit on the bare background.
        if (on) {
          Led(column + j, row + i, lit);
        } else if (showCell) {
          Led(column + j, row + i, j < advance ? kAdvance : kCell);
        }
      }
    }
  }

  void HexDigit(int value, int column, int row) {
    // The mask keeps the index within the sixteen digits.
    const char digit = "0123456789ABCDEF"[value & 15];
    Glyph(kLabelFont, static_cast<uint8_t>(digit), column, row, kLabel, false);
  }

 private:
  platform::DrawSurface& surface_;
  int scale_;
};

int RunFontSheet(const std::vector<std::string>& rawArgs) {
  const cli::Arguments args(rawArgs, {"font", "output", "scale"});
  args.Words(0, "no words");
  // --font is required up front, so the 0 fallback passed to IntValueOr below is never used; the
  // font's range is checked there.
  if (!args.Has("font")) throw cli::UsageError("--font F is required (0 to 15)");
  const auto output = args.Value("output");
  if (!output) throw cli::UsageError("-o OUT.png is required");
  cli::RequireExtension(*output, ".png", "-o");
  const auto font = static_cast<uint8_t>(args.IntValueOr("font", 0, 0, 15));
  const int scale = static_cast<int>(args.IntValueOr("scale", 6, 2, 16));

  // One extra cell column on the left and one extra cell row on the top hold the hexadecimal
  // labels.
  const int widthLeds = (kGridColumns + 1) * kCellLeds;
  const int heightLeds = (kGridRows + 1) * kCellLeds;
  auto surface = qtseam::MakeImageSurface(widthLeds * scale, heightLeds * scale);
  surface->FillRectangle(0, 0, surface->Width(), surface->Height(), kBackground);
  SheetPainter painter(*surface, scale);
  for (int column = 0; column < kGridColumns; ++column) {
    // Column labels sit in the top band, shifted 6 LEDs into their cell.
    painter.HexDigit(column, (column + 1) * kCellLeds + 6, 0);
  }
  for (int row = 0; row < kGridRows; ++row) {
    const int top = (row + 1) * kCellLeds;
    // Row labels start at 2 because the first grid row holds codes 0x20 to 0x2F.
    painter.HexDigit(row + 2, 4, top);
    for (int column = 0; column < kGridColumns; ++column) {
      // Row r, column c holds code 32 + 16r + c. For example, row 2, column 1 is 0x41, the letter
      // 'A'.
      const auto ch = static_cast<uint8_t>(32 + row * kGridColumns + column);
      painter.Glyph(font, ch, (column + 1) * kCellLeds, top, kLit, true);
    }
  }
  // Folders are created only after the whole sheet is drawn, just before the PNG is saved.
  cli::CreateFoldersFor(*output);
  if (!qtseam::SavePng(*surface, *output)) {
    throw std::runtime_error("cannot write '" + *output + "'");
  }
  return 0;
}

const cli::CommandRegistration kRegistration({"font-sheet",
                                              "draw all glyphs of an LED font as a PNG", kHelp,
                                              RunFontSheet});

}  // namespace
