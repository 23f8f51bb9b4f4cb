/*
 * Runs the command-line tool's render-text subcommand as a child process and checks its exit
 * status and printed text. Cli builds the command line from the tool path and source folder given
 * at compile time, always adding the data root. It runs the line through RunCommand with standard
 * error merged, so error messages land in the same output. LastLine picks out the final report
 * line.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace {

std::string Cli(const std::string& arguments, int* status) {
  std::string output;
  *status = testing_support::RunCommand(std::string(QUOREL_CLI_PATH) + " render-text " + arguments +
                                            " --root " + QUOREL_SOURCE_DIR "/data",
                                        &output, true);
  return output;
}

// Trailing newlines are skipped. For "a\nfinished 800\n", end is 13 and start is 1, giving the 12
// characters of "finished 800". With no newline at all, start is npos and end − npos wraps to end
// + 1, so the whole text is taken.
std::string LastLine(const std::string& output) {
  const size_t end = output.find_last_not_of('\n');
  const size_t start = output.rfind('\n', end);
  return output.substr(start == std::string::npos ? 0 : start + 1, end - start);
}

TEST(RenderTextCommand, ReportsWhenTheItemHasFinished) {
  struct Case {
    std::string arguments;
    std::string last;
  };
  const std::vector<Case> cases = {
      {"--code 41 --speed 2 'ONE TWO'", "finished 800"},
      {"--code 50 --speed 3 --format hex x", "finished 3000"},
      {"--code 4D --speed 1 --tick 40 'A B'", "finished 4000"},
  };
  for (const Case& c : cases) {
    int status = -1;
    const std::string output = Cli(c.arguments, &status);
    EXPECT_EQ(status, 0) << output;
    EXPECT_EQ(LastLine(output), c.last) << c.arguments;
  }
}

TEST(RenderTextCommand, ACodeWithoutAMovementPlaysToTheTimeLimitWithoutFinishing) {
  int status = -1;
  const std::string output = Cli("--code 47 --ms 500 --format hex 'NEVER'", &status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(output.find("finished"), std::string::npos);
  EXPECT_EQ(output.substr(0, 2), "0 ");  // the first frame is always written
}

// A variable given by its display name plays exactly like the text it shows.
TEST(RenderTextCommand, VariablesByDisplayNameShowTheirValues) {
  int status = -1;
  // The $(...) is expanded by the shell that popen starts, so the tool itself first turns the
  // display name into text.
  const std::string name = Cli("--code 41 --format hex \"Hoy $(" QUOREL_CLI_PATH
                               " translate xxTC --root " QUOREL_SOURCE_DIR "/data)\"",
                               &status);
  ASSERT_EQ(status, 0) << name;
  const std::string value =
      Cli("--code 41 --format hex 'Hoy 23\xC2\xBA"
          "C'",
          &status);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(name, value);
  const std::string other =
      Cli("--code 41 --format hex 'Hoy 40\xC2\xBA"
          "C'",
          &status);
  // A different value must give different output, so the equality above is not simply the text
  // being ignored.
  EXPECT_NE(name, other);
}

TEST(RenderTextCommand, RefusesBadArguments) {
  for (const std::string arguments :
       {"--code 80 x", "--code 4G x", "--code 41 --font 16 x", "--code 41 --model 4 x",
        "--font 1 x", "--code 41", "--code 41 --format png x"}) {
    int status = 0;
    const std::string output = Cli(arguments, &status);
    EXPECT_NE(status, 0) << arguments;
    // The first newline must be the last character, so each refusal prints exactly one line.
    EXPECT_EQ(output.find('\n'), output.size() - 1) << arguments << ": " << output;
  }
}

}  // namespace
