#include "app/command_line.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using app::CommandLine;
using app::ParseCommandLine;
using Action = CommandLine::Action;

// A relative path as the command line makes it: against the working folder.
std::string Here(const std::string& relative) {
  return (std::filesystem::current_path() / relative).string();
}

struct LineCase {
  std::vector<std::string> arguments;
  Action action;
  std::string text;       // a part of the text to print
  std::string workspace;  // empty: none
  int quitAfter = 0;
  std::string play = "";
};

TEST(CommandLine, ReadsWhatADesktopProgramTakes) {
  const LineCase cases[] = {
      {{}, Action::kRun, "", ""},
      {{"--help"}, Action::kShowHelp, "usage: quorel [--workspace DIR]", ""},
      {{"-h", "--workspace", "x"}, Action::kShowHelp, "--quit-after S", ""},
      {{"--version"}, Action::kShowVersion, "quorel 1.0.0\n", ""},
      {{"-v"}, Action::kShowVersion, "quorel 1.0.0\n", ""},
      {{"--workspace", "/tmp/shop"}, Action::kRun, "", "/tmp/shop"},
      {{"--workspace=/tmp/shop two"}, Action::kRun, "", "/tmp/shop two"},
      {{"--quit-after", "5", "--workspace", "w"}, Action::kRun, "", Here("w"), 5},
      {{"--play", "Dialogs/Shop.dlg", "--workspace", "/srv/w"},
       Action::kRun,
       "",
       "/srv/w",
       0,
       Here("Dialogs/Shop.dlg")},
      {{"--play"}, Action::kRefuse, "Missing value after '--play'", ""},
      // Options of the windowing toolkit are left to it.
      {{"-platform", "offscreen", "--workspace", "w", "-reverse"}, Action::kRun, "", Here("w")},
      {{"--style=fusion"}, Action::kRun, "", ""},
      // Mistakes are refused with a pointer to the help.
      {{"--workspace"}, Action::kRefuse, "quorel: Missing value after '--workspace'", ""},
      {{"--workspace", ""}, Action::kRefuse, "--workspace needs a folder", ""},
      {{"--quit-after", "soon"}, Action::kRefuse, "--quit-after needs a whole number", ""},
      {{"--frobnicate"}, Action::kRefuse, "Unknown option 'frobnicate'", ""},
      {{"Shop.dlg"}, Action::kRefuse, "unexpected argument 'Shop.dlg' (see quorel --help)", ""},
      // A refused word is one line on the terminal, whatever it holds.
      {{"Shop\x1B[2J\nquorel: ok"},
       Action::kRefuse,
       "unexpected argument 'Shop\\x1B[2J\\nquorel: ok' (see quorel --help)\n",
       ""},
  };
  for (const auto& c : cases) {
    std::string shown;
    for (const auto& argument : c.arguments) shown += argument + " ";
    SCOPED_TRACE(shown);
    const CommandLine line = ParseCommandLine(c.arguments);
    EXPECT_EQ(line.action, c.action);
    EXPECT_NE(line.text.find(c.text), std::string::npos) << line.text;
    EXPECT_EQ(line.text.empty(), c.action == Action::kRun);
    EXPECT_EQ(line.workspace.value_or("").string(), c.workspace);
    EXPECT_EQ(line.quitAfterSeconds, c.quitAfter);
    EXPECT_EQ(line.play.value_or("").string(), c.play);
  }
}

}  // namespace
