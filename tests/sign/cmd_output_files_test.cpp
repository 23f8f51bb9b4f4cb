// Output files of the quorel-cli commands that write with -o OUT: each
// replaces OUT whole and leaves every other file of the folder alone.

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <regex>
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

namespace {

struct FormatCase {
  std::string command;  // after quorel-cli; runs in a fresh folder
  int status;
  std::string made;        // a file or folder the command makes; empty: none
  std::string begins;      // its first bytes (a file), or "" for a folder
  std::string error = "";  // a part of standard error for a refusal
};

const std::string kPngSignature = "\x89PNG";

// The picture format follows the name of -o unless --format says otherwise;
// a name that contradicts the format is refused, and folders are created.
TEST(CommandOutputFormat, FollowsTheOutputsNameAndRefusesAMismatch) {
  const FormatCase cases[] = {
      {"text --font 1 AB -o a.png", 0, "a.png", kPngSignature},
      {"text --font 1 AB -o a.txt", 0, "a.txt", "@0\n"},
      {"text --font 1 AB -o deep/er/a.txt --format hex", 0, "deep/er/a.txt", "0 "},
      {"render-effect 88 --ms 3 -o frames/", 0, "frames", ""},
      {"render-effect 88 --ms 3 --format png -o new/frames", 0, "new/frames", ""},
      {"render-effect 88 --ms 3 -o strips/a.png", 0, "strips/a.png", kPngSignature},
      {"render-text --code 41 x --ms 3 -o a.PNG", 0, "a.PNG", kPngSignature},
      {"text --font 1 AB -o a.gif", 2, "", "", "not as .gif"},
      {"text --font 1 AB --format png -o a.gif", 2, "", "", "--format png writes a .png"},
      {"text --font 1 AB --format png -o a.txt", 2, "", "", "--format png writes a .png"},
      {"text --font 1 AB --format ascii -o a.png", 2, "", "", "--format ascii writes text"},
      {"render-effect 88 --format hex -o a.bmp", 2, "", "", "--format hex writes text"},
      {"sign-png --frame all -o a.gif", 2, "", "", "must be a file name ending in .png"},
      {"font-sheet --font 1 -o a.txt", 2, "", "", "must be a file name ending in .png"},
      {"font-sheet --font 1 -o pictures/a.png", 0, "pictures/a.png", kPngSignature},
      {"play x.dlg --gif a.png", 2, "", "", "--gif 'a.png' must be a file name ending in .gif"},
      {"play x.dlg --png-dir a.gif", 2, "", "", "names a picture, not a folder"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    const TempDir dir;
    std::string printed;
    const std::string error = (dir / "stderr.txt").string();
    const int status = RunCommand("cd '" + dir.Path().string() +
                                      "' && QT_QPA_PLATFORM=offscreen " QUOREL_CLI_PATH " " +
                                      c.command + " 2>'" + error + "'",
                                  &printed);
    EXPECT_EQ(status, c.status) << ReadFile(dir / "stderr.txt");
    size_t entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
      entries += entry.path().filename() == "stderr.txt" ? 0 : 1;
    }
    if (c.made.empty()) {
      EXPECT_EQ(entries, 0u);  // a refusal writes nothing
      EXPECT_NE(ReadFile(dir / "stderr.txt").find(c.error), std::string::npos)
          << ReadFile(dir / "stderr.txt");
    } else if (c.begins.empty()) {
      EXPECT_TRUE(std::filesystem::is_directory(dir / c.made));
      EXPECT_FALSE(std::filesystem::is_empty(dir / c.made));
    } else {
      EXPECT_EQ(ReadFile(dir / c.made).substr(0, c.begins.size()), c.begins);
    }
  }
}

// Every option a command's help describes is in its usage lines, and every
// option of the usage lines is one the command takes.
TEST(CommandHelp, UsageLinesListEveryOption) {
  std::string list;
  ASSERT_EQ(RunCommand(QUOREL_CLI_PATH " --help", &list), 0);
  const std::regex commandLine("\n  ([a-z-]+) +[a-z]");
  const std::regex optionLine("\n +(--[a-z-]+|-o)[ ,]");
  const std::regex usageOption("(--[a-z-]+|-o)(?![a-z-])");
  size_t commands = 0;
  for (std::sregex_iterator it(list.begin(), list.end(), commandLine), end; it != end; ++it) {
    const std::string command = (*it)[1];
    SCOPED_TRACE(command);
    ++commands;
    std::string help;
    ASSERT_EQ(RunCommand(QUOREL_CLI_PATH " " + command + " --help", &help), 0);
    const size_t blank = help.find("\n\n");
    const std::string usage = help.substr(0, blank) + " ";
    const std::string described = help.substr(blank);
    for (std::sregex_iterator o(described.begin(), described.end(), optionLine), e; o != e; ++o) {
      const std::regex inUsage((*o)[1].str() + "(?![a-z-])");
      EXPECT_TRUE(std::regex_search(usage, inUsage))
          << (*o)[1] << " is described but not in: " << usage;
    }
    for (std::sregex_iterator o(usage.begin(), usage.end(), usageOption), e; o != e; ++o) {
      std::string said;
      RunCommand(QUOREL_CLI_PATH " " + command + " " + (*o)[1].str() + " 2>&1", &said);
      EXPECT_EQ(said.find("unknown option"), std::string::npos) << (*o)[1] << ": " << said;
    }
  }
  EXPECT_GE(commands, 18u);
}

}  // namespace
