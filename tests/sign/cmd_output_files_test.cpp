// Output files of the quorel-cli commands that write with -o OUT: each
// replaces OUT whole and leaves every other file of the folder alone.

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "support/temp_dir.h"

namespace {

using testing_support::ReadFile;
using testing_support::RunCommand;
using testing_support::TempDir;
using testing_support::WriteFile;

struct OutputCase {
  std::string command;  // everything after quorel-cli but -o OUT
  size_t written;       // bytes the command writes to OUT
};

void PrintTo(const OutputCase& c, std::ostream* out) {
  *out << c.command;
}

class CommandOutputFile : public testing::TestWithParam<OutputCase> {};

// A file named like a temporary file beside OUT belongs to the user: the
// command must neither overwrite nor remove it, nor leave one of its own.
TEST_P(CommandOutputFile, ReplacesOnlyTheOutput) {
  const TempDir dir;
  const std::string stranger = "kept by the user";
  WriteFile(dir / "out.tmp", stranger);
  WriteFile(dir / "out", "old content");
  std::string printed;
  const std::string line = "cd '" + dir.Path().string() +
                           "' && QT_QPA_PLATFORM=offscreen " QUOREL_CLI_PATH " " +
                           GetParam().command + " -o out";
  ASSERT_EQ(RunCommand(line, &printed, true), 0) << printed;

  EXPECT_EQ(ReadFile(dir / "out").size(), GetParam().written);
  EXPECT_EQ(ReadFile(dir / "out.tmp"), stranger);
  size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
    EXPECT_TRUE(entry.path().filename() == "out" || entry.path().filename() == "out.tmp")
        << entry.path();
    ++files;
  }
  EXPECT_EQ(files, 2u);
}

const std::string kDataRoot = std::string(QUOREL_SOURCE_DIR) + "/data";

// ascii frame: "@0\n" and 64 lines of 64 characters and a line end.
constexpr size_t kAsciiFrameBytes = 3 + 64 * 65;
// hex frame: "0 ", 1024 digits and a line end.
constexpr size_t kHexFrameBytes = 2 + 1024 + 1;

INSTANTIATE_TEST_SUITE_P(
    Commands, CommandOutputFile,
    testing::Values(OutputCase{"text --font 1 AB", kAsciiFrameBytes},
                    OutputCase{"text --font 1 AB --format hex", kHexFrameBytes},
                    OutputCase{
                        "config-block --date 01/02/2024 --time 10:20:30 --root '" + kDataRoot + "'",
                        4096}));

}  // namespace
