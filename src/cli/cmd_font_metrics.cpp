// quorel-cli font-metrics: the measured metrics of the sixteen LED fonts.

#include <iostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/arguments.h"
#include "cli/command_registry.h"
#include "render/font_tables.h"
#include "render/led_fonts.h"

namespace {

constexpr char kHelp[] =
    "usage: quorel-cli font-metrics\n"
    "\n"
    "Prints a JSON array with one object per LED font, measured from its glyphs:\n"
    "font, name, spaceWidth, gap, verticalOffset, height (tallest glyph in rows),\n"
    "rowsOfH (first and last row of the capital H), widthH, widthI, widthW (widths of\n"
    "H, i and W in columns) and widest (the widest glyph).";

// Scans every code from firstChar to lastChar. The loop variable is an int so the loop still ends
// when lastChar is 255, where a uint8_t would wrap.
int WidestGlyph(uint8_t font) {
  const render::FontInfo& info = render::FontInfoOf(font);
  int widest = 0;
  for (int ch = info.firstChar; ch <= info.lastChar; ++ch) {
    widest = std::max<int>(widest, render::LedFonts::GlyphWidth(font, static_cast<uint8_t>(ch)));
  }
  return widest;
}

nlohmann::ordered_json MetricsOf(uint8_t font) {
  using render::LedFonts;
  const render::FontInfo& info = render::FontInfoOf(font);
  const LedFonts::RowSpan rowsOfH = LedFonts::GlyphRowSpan(font, 'H');
  // ordered_json keeps the keys in the order they are assigned below, which fixes the field order
  // of each printed object.
  nlohmann::ordered_json metrics;
  metrics["font"] = font;
  metrics["name"] = render::FontName(font);
  metrics["spaceWidth"] = info.spaceWidth;
  metrics["gap"] = info.gap;
  metrics["verticalOffset"] = info.verticalOffset;
  metrics["height"] = LedFonts::FontHeight(font);
  // The span becomes a two-element array holding the first and last row.
  metrics["rowsOfH"] = {rowsOfH.first, rowsOfH.last};
  metrics["widthH"] = LedFonts::GlyphWidth(font, 'H');
  metrics["widthI"] = LedFonts::GlyphWidth(font, 'i');
  metrics["widthW"] = LedFonts::GlyphWidth(font, 'W');
  metrics["widest"] = WidestGlyph(font);
  return metrics;
}

int RunFontMetrics(const std::vector<std::string>& rawArgs) {
  // There are no valued options and no flags, so any "--" word throws; "-o" stays a plain word
  // because output is not valued.
  const cli::Arguments args(rawArgs, {});
  // Any plain word is refused, so the command accepts no arguments at all.
  args.Words(0, "no words");
  nlohmann::ordered_json fonts = nlohmann::ordered_json::array();
  // One object per font, from 0 up to kFontCount - 1, in order.
  for (int font = 0; font < render::kFontCount; ++font) {
    fonts.push_back(MetricsOf(static_cast<uint8_t>(font)));
  }
  std::cout << fonts.dump(2) << '\n';
  return 0;
}

const cli::CommandRegistration kRegistration({"font-metrics",
                                              "print the measured metrics of the LED fonts", kHelp,
                                              RunFontMetrics});

}  // namespace
