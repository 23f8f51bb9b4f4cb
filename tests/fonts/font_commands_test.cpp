// quorel-cli font-metrics, text and font-sheet.

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "render/font_tables.h"
#include "render/led_fonts.h"
#include "render/led_frame.h"
#include "support/temp_dir.h"

namespace {

using render::LedFonts;
using testing_support::RunCommand;

// Returns the command as one shell string; the arguments are not quoted, so a caller that passes
// free text wraps it in single quotes itself.
std::string Cli(const std::string& args) {
  return std::string(QUOREL_CLI_PATH) + " " + args;
}

TEST(FontMetricsCommand, ReportsWhatTheFontsMeasure) {
  std::string out;
  ASSERT_EQ(RunCommand(Cli("font-metrics"), &out), 0);
  // The ordered parser keeps the keys in output order, so the dump() comparison of font 0 also
  // checks the order of the fields.
  const auto fonts = nlohmann::ordered_json::parse(out);
  ASSERT_EQ(fonts.size(), 16u);
  // Spot values from the font table, then every font against the font code.
  EXPECT_EQ(fonts[0].dump(),
            R"({"font":0,"name":"Courier","spaceWidth":4,"gap":1,"verticalOffset":2,"height":11,)"
            R"("rowsOfH":[4,11],"widthH":7,"widthI":5,"widthW":7,"widest":7})");
  EXPECT_EQ(fonts[12]["verticalOffset"], -1);
  EXPECT_EQ(fonts[15]["widthW"], 16);
  for (int font = 0; font < 16; ++font) {
    const auto f = static_cast<uint8_t>(font);
    const auto& m = fonts[font];
    EXPECT_EQ(m["font"], font);
    EXPECT_EQ(m["name"], render::FontName(f));
    EXPECT_EQ(m["height"], LedFonts::FontHeight(f));
    EXPECT_EQ(m["rowsOfH"][0], LedFonts::GlyphRowSpan(f, 'H').first);
    EXPECT_EQ(m["widthI"], LedFonts::GlyphWidth(f, 'i'));
  }
}

// The ascii frame: "@0" then 64 rows of '#' and '.'.
render::LedFrame ParseAscii(const std::string& text) {
  render::LedFrame frame;
  // Skipping past the first newline drops the "@0" header. Each row takes 65 characters, 64 cells
  // plus its newline, so row 2, column 3 is read at start + 133. at() throws if the output is
  // short, which fails the test.
  const size_t start = text.find('\n') + 1;
  for (int row = 0; row < 64; ++row) {
    for (int column = 0; column < 64; ++column) {
      frame.Set(column, row, text.at(start + row * 65 + column) == '#');
    }
  }
  return frame;
}

struct TextCase {
  int font;
  int model;
  std::string argument;  // as typed, UTF-8
  std::string text;      // Windows-1252
};

class TextCommandTest : public testing::TestWithParam<TextCase> {};

// The line starts at x = -(width / 2) on the font's line top.
TEST_P(TextCommandTest, CentresTheLineOnTheLineTop) {
  const TextCase& c = GetParam();
  std::string out;
  ASSERT_EQ(RunCommand(Cli("text --font " + std::to_string(c.font) + " --model " +
                           std::to_string(c.model) + " '" + c.argument + "'"),
                       &out),
            0);
  // Builds the expected frame with the same calls the command should make. For "AB" in font 0 the
  // width is 15, so x starts at -7, and each DrawChar moves x on by its returned advance.
  const LedFonts fonts(c.model);
  const auto f = static_cast<uint8_t>(c.font);
  render::LedFrame expected;
  int x = -(LedFonts::TextWidth(f, c.text) / 2);
  for (char ch : c.text) x += fonts.DrawChar(expected, x, fonts.LineTop(f), ch, f);
  EXPECT_EQ(ParseAscii(out), expected);
}

// The second and third cases type º and € in UTF-8 and expect the Windows-1252 bytes 0xBA and 0x80
// to be drawn. Splitting the literal keeps "C" from being read as part of the hex escape.
INSTANTIATE_TEST_SUITE_P(Cases, TextCommandTest,
                         testing::Values(TextCase{0, 1, "AB", "AB"},
                                         TextCase{12, 2,
                                                  "22\xC2\xBA"
                                                  "C",
                                                  "22\xBA"
                                                  "C"},
                                         TextCase{8, 3, "gift \xE2\x82\xAC", "gift \x80"},
                                         TextCase{15, 1, "W", "W"}));

TEST(TextCommand, RejectsBadArguments) {
  for (const std::string args : {"text AB", "text --font 16 AB", "text --font 0 --model 4 AB",
                                 "text --font 0", "text --font 0 --format gif AB"}) {
    std::string out;
    // Merging stderr into the output makes the error message land in out, where the next check
    // expects it.
    EXPECT_NE(RunCommand(Cli(args) + " 2>&1", &out), 0) << args;
    EXPECT_FALSE(out.empty()) << args;
  }
}

TEST(FontSheetCommand, WritesAPngAndRefusesWithoutOutput) {
  testing_support::TempDir dir;
  const auto path = dir / "sheet.png";
  std::string out;
  // The offscreen platform lets Qt write the PNG without a display.
  ASSERT_EQ(RunCommand("QT_QPA_PLATFORM=offscreen " +
                           Cli("font-sheet --font 13 --scale 2 -o " + path.string()),
                       &out),
            0);
  const std::string png = testing_support::ReadFile(path);
  ASSERT_GT(png.size(), 8u);
  // Bytes 1 to 3 of the PNG signature spell "PNG".
  EXPECT_EQ(png.substr(1, 3), "PNG");
  // Without -o, or with font 20, outside the 0 to 15 range, the command must fail.
  EXPECT_NE(RunCommand(Cli("font-sheet --font 13") + " 2>&1", &out), 0);
  EXPECT_NE(RunCommand(Cli("font-sheet --font 20 -o " + path.string()) + " 2>&1", &out), 0);
}

}  // namespace
