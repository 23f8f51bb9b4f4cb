// quorel-cli sign-png, run as a program.

#include <gtest/gtest.h>

#include <string>

#include "qt/image_files.h"
#include "render/sign_geometry.h"
#include "render/sign_painter.h"
#include "sign/led_boxes.h"
#include "support/temp_dir.h"

namespace {

using render::LedFrame;
using testing_support::RunCommand;
using testing_support::TempDir;
using testing_support::WriteFile;

using sign_test::kBlack;
using sign_test::kWhite;

// The folder is the working directory, so relative names in args resolve inside it. The error
// cases find their message in output.
int RunSignPng(const TempDir& dir, const std::string& args, std::string* output) {
  const std::string command = "cd '" + dir.Path().string() +
                              "' && QT_QPA_PLATFORM=offscreen " QUOREL_CLI_PATH " sign-png " + args;
  return RunCommand(command, output, true);
}

// The frame file layout: 256 words, each low byte first.
std::string FrameBytes(const LedFrame& frame) {
  // 256 words make 512 bytes, which is why the refusal cases use files of 511 and 513 bytes.
  std::string bytes;
  for (uint16_t word : frame.words) {
    bytes.push_back(static_cast<char>(word & 0xFF));
    bytes.push_back(static_cast<char>(word >> 8));
  }
  return bytes;
}

// The picture the command should produce, drawn here directly.
std::unique_ptr<platform::DrawSurface> Expected(const LedFrame& frame, int model, int side,
                                                int innerNumber, int outerNumber) {
  // FittingSize chooses the sign's drawing size for the given side, and the colour numbers become
  // LED colours the same way the command is expected to choose them.
  auto image = qtseam::MakeImageSurface(side, side);
  render::SignPainter leds(render::SignPainter::FittingSize(model, side, side),
                           render::LedColour(innerNumber), render::LedColour(outerNumber), model);
  leds.PaintSign(*image, kBlack, kWhite);
  leds.ShowFrameOnCanvas(frame, *image, side, side);
  return image;
}

size_t DifferentPixels(const platform::DrawSurface& a, const platform::DrawSurface& b) {
  size_t differences = 0;
  // Walks a's bounds only; the callers first assert that the loaded picture has the expected side.
  for (int y = 0; y < a.Height(); ++y) {
    for (int x = 0; x < a.Width(); ++x) differences += a.PixelAt(x, y) != b.PixelAt(x, y);
  }
  return differences;
}

struct PictureCase {
  std::string name;
  std::string options;     // besides --frame and -o
  std::string config;      // Config.ini under the root; none when empty
  std::string frameWhich;  // all, none, or file
  int model;
  int side;
  int innerNumber;
  int outerNumber;
};

LedFrame TwoLeds() {
  LedFrame frame;
  frame.Set(31, 32, true);  // word 129, bit 0x0001: read wrongly, column 23 would light
  frame.Set(11, 24, true);
  return frame;
}

TEST(SignPng, DrawsTheFrameWithTheConfiguredModelAndColours) {
  const std::string config =
      "; settings\r\nModelSelected=3\r\nExternalLedSelected=4\r\nInternalLedSelected=3\r\n";
  // Traced: with no Config.ini, "defaults" takes model 2 from --model and inner colour 2, outer 1.
  // "configured" reads model 3, inner 3 from InternalLedSelected and outer 4 from
  // ExternalLedSelected, at the default side 350. Model 9 and colours 0 and 5 fall back to model 1
  // with colours 2 and 1.
  const PictureCase cases[] = {
      {"defaults", "--model 2 --size 200", "", "all", 2, 200, 2, 1},
      {"configured", "--root cfg", config, "file", 3, 350, 3, 4},
      {"model option wins", "--model 1 --size 80 --root cfg", config, "all", 1, 80, 3, 4},
      {"dark", "--model 1 --root cfg", config, "none", 1, 350, 3, 4},
      {"colour numbers out of range", "--root cfg",
       "ModelSelected=9\r\nExternalLedSelected=0\r\nInternalLedSelected=5\r\n", "all", 1, 350, 2,
       1},
  };
  for (const PictureCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    if (!c.config.empty()) {
      std::filesystem::create_directory(dir / "cfg");
      WriteFile(dir / "cfg" / "Config.ini", c.config);
    }
    LedFrame frame;
    std::string frameOption = c.frameWhich;
    // "all" lights every LED; "none" leaves the frame dark and is passed to --frame as written.
    if (c.frameWhich == "all") frame.Fill();
    if (c.frameWhich == "file") {
      frame = TwoLeds();
      WriteFile(dir / "frame.bin", FrameBytes(frame));
      frameOption = "frame.bin";
    }
    std::string output;
    ASSERT_EQ(RunSignPng(dir, c.options + " --frame " + frameOption + " -o sign.png", &output), 0)
        << output;
    // Success prints nothing.
    EXPECT_EQ(output, "");
    const auto picture = qtseam::LoadPng(dir / "sign.png");
    ASSERT_NE(picture, nullptr);
    ASSERT_EQ(picture->Width(), c.side);
    ASSERT_EQ(picture->Height(), c.side);
    // The top-left corner is background, painted in kWhite.
    EXPECT_EQ(picture->PixelAt(0, 0), kWhite);
    EXPECT_EQ(
        DifferentPixels(*picture, *Expected(frame, c.model, c.side, c.innerNumber, c.outerNumber)),
        0u);
  }
}

struct ErrorCase {
  std::string name;
  std::string args;
  std::string message;  // part of the one-line error
};

TEST(SignPng, RefusesBadInputWithOneLineAndWritesNothing) {
  // blocker is a plain file, so the folder blocker/ for the output cannot be made.
  const ErrorCase cases[] = {
      {"short frame", "--frame short.bin -o sign.png", "holds 511 bytes"},
      {"long frame", "--frame long.bin -o sign.png", "holds 513 bytes"},
      {"missing frame", "--frame absent.bin -o sign.png", "cannot read frame file"},
      {"model", "--model 4 --frame all -o sign.png", "--model"},
      {"size", "--size 8 --frame all -o sign.png", "--size"},
      {"no output", "--frame all", "missing -o"},
      {"no frame", "-o sign.png", "missing --frame"},
      {"stray word", "--frame all -o sign.png extra", "no words"},
      {"no folder can be made", "--frame all -o blocker/sign.png", "cannot create the folder"},
      {"a picture of another kind", "--frame all -o sign.gif",
       "must be a file name ending in .png"},
  };
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    WriteFile(dir / "short.bin", std::string(511, '\xFF'));
    WriteFile(dir / "long.bin", std::string(513, '\xFF'));
    WriteFile(dir / "blocker", "a file where a folder would go");
    std::string output;
    EXPECT_NE(RunSignPng(dir, c.args, &output), 0);
    EXPECT_NE(output.find(c.message), std::string::npos) << output;
    // The one newline is the last character, so the error is a single line.
    EXPECT_EQ(output.find('\n'), output.size() - 1) << output;
    // A refusal leaves no output picture of either kind.
    EXPECT_FALSE(std::filesystem::exists(dir / "sign.png"));
    EXPECT_FALSE(std::filesystem::exists(dir / "sign.gif"));
  }
}

}  // namespace
