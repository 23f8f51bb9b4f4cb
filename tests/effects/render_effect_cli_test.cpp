/*
 * Runs the command-line tool's render-effect command as a child process and checks what it prints
 * or writes. RenderEffect builds the command line and returns the exit status with the output
 * captured. ParseHex and ParseAscii read the two text formats back into timed LedFrames, so they
 * can be compared with each other and with PlusAt, a frame drawn directly with the shape
 * primitives. The tests cover frame timing, still pictures, the tick option, PNG output to a file
 * or a folder, and how bad options are rejected.
 */
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "render/led_frame.h"
#include "render/shapes.h"
#include "support/temp_dir.h"

namespace {

using testing_support::RunCommand;
using testing_support::TempDir;

// One printed frame: the simulated millisecond at which it was drawn, and the frame itself.
struct Printed {
  unsigned ms;
  render::LedFrame frame;
};

int RenderEffect(const std::string& options, std::string* output) {
  return RunCommand(std::string(QUOREL_CLI_PATH) + " render-effect " + options, output, true);
}

// Reads one frame per line: the time, then 1024 hex digits, four for each 16-bit word, in word
// order. The bound on i stops a short line from reading past its digits; the size check has
// already reported it.
std::vector<Printed> ParseHex(const std::string& text) {
  std::vector<Printed> frames;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    Printed printed{};
    std::string digits;
    fields >> printed.ms >> digits;
    EXPECT_EQ(digits.size(), 1024u);
    for (size_t i = 0; i < printed.frame.words.size() && 4 * i + 4 <= digits.size(); ++i) {
      printed.frame.words[i] =
          static_cast<uint16_t>(std::stoul(digits.substr(4 * i, 4), nullptr, 16));
    }
    frames.push_back(printed);
  }
  return frames;
}

// Reads blocks made of an "@time" header and then one 64-character line per frame row, where '#'
// marks a lit LED. The column bound keeps a short row from indexing past its end.
std::vector<Printed> ParseAscii(const std::string& text) {
  std::vector<Printed> frames;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    EXPECT_EQ(line[0], '@');
    Printed printed{static_cast<unsigned>(std::stoul(line.substr(1))), {}};
    for (int row = 0; row < render::kFrameRows; ++row) {
      std::getline(lines, line);
      EXPECT_EQ(line.size(), 64u);
      for (int column = 0; column < 64 && column < static_cast<int>(line.size()); ++column) {
        printed.frame.Set(column, row, line[column] == '#');
      }
    }
    frames.push_back(printed);
  }
  return frames;
}

render::LedFrame PlusAt(int angle) {
  const render::Shapes shapes;
  render::LedFrame frame;
  shapes.DrawRotatedRectangle(frame, {0, 0}, 8, 24, angle, true, true);
  shapes.DrawRotatedRectangle(frame, {0, 0}, 8, 24, angle + 90, true, true);
  return frame;
}

TEST(RenderEffectCli, PrintsEachNewFrameAtItsSimulatedTime) {
  std::string hex;
  ASSERT_EQ(RenderEffect("88 --ms 400 --format hex", &hex), 0) << hex;
  std::string ascii;
  ASSERT_EQ(RenderEffect("0x88 --ms 400 --tick 1 --format ascii", &ascii), 0) << ascii;
  const auto fromHex = ParseHex(hex);
  const auto fromAscii = ParseAscii(ascii);
  // Code 88 steps every 80 ms and turns 5 degrees a step, so 400 ms gives five frames, at 0, 80,
  // 160, 240 and 320 ms, at angles 0 to 20.
  ASSERT_EQ(fromHex.size(), 5u);
  ASSERT_EQ(fromAscii.size(), fromHex.size());
  for (size_t i = 0; i < fromHex.size(); ++i) {
    EXPECT_EQ(fromHex[i].ms, 80 * i);
    EXPECT_EQ(fromAscii[i].ms, fromHex[i].ms);
    EXPECT_EQ(fromHex[i].frame, PlusAt(5 * static_cast<int>(i)));
    EXPECT_EQ(fromAscii[i].frame, fromHex[i].frame);
  }
}

TEST(RenderEffectCli, StillPictureIsPrintedOnceAndTicksCoarsenTheClock) {
  std::string out;
  ASSERT_EQ(RenderEffect("81 --ms 1000 --format hex", &out), 0);
  const auto frames = ParseHex(out);
  ASSERT_EQ(frames.size(), 1u);
  render::LedFrame lit;
  lit.Fill();
  EXPECT_EQ(frames[0].frame, lit);

  std::string coarseOut;
  ASSERT_EQ(RenderEffect("88 --ms 400 --tick 50 --format hex", &coarseOut), 0);
  const auto coarse = ParseHex(coarseOut);
  ASSERT_EQ(coarse.size(), 4u);  // calls at 0, 50, 100, ...: steps drawn at 0, 100, 200, 300
  // With calls only every 50 ms, each 80 ms step is taken at the first call at or after it is due:
  // 0, then 100 (due 80), then 200 (due 180), then 300.
  for (size_t i = 0; i < coarse.size(); ++i) EXPECT_EQ(coarse[i].ms, 100 * i);
}

TEST(RenderEffectCli, PngStripOrNumberedFiles) {
  TempDir dir;
  std::string out;
  const auto strip = dir / "strip.png";
  ASSERT_EQ(RenderEffect("98 --ms 300 --format png -o " + strip.string(), &out), 0) << out;
  EXPECT_GT(std::filesystem::file_size(strip), 100u);
  const auto folder = dir / "frames";
  std::filesystem::create_directory(folder);
  std::string folderOut;
  ASSERT_EQ(RenderEffect("98 --ms 300 --format png -o " + folder.string(), &folderOut), 0)
      << folderOut;
  // A path that is an existing folder gets one file per frame. Code 98 steps every 80 ms, so 300
  // ms yields frames at 0, 80, 160 and 240.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 4);
}

// Each case must fail with exit status 2 and one line of output. The cases are an unparsable code,
// codes with no effect, model 4, a zero duration, an unknown format, PNG without -o, no code, and
// two codes.
TEST(RenderEffectCli, RejectsBadInputWithOneLine) {
  const char* cases[] = {
      "ZZ", "AE",   "7F", "88 --model 4", "88 --ms 0", "88 --format gif", "88 --format png",
      "",   "88 89"};
  for (const char* options : cases) {
    std::string out;
    EXPECT_EQ(RenderEffect(options, &out), 2) << options;
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << options << ": " << out;
  }
}

}  // namespace
