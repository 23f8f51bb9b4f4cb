#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

// What the program's command line asks for.
struct CommandLine {
  enum class Action {
    kRun,          // start the windows
    kShowHelp,     // print `text` on standard output and end with status 0
    kShowVersion,  // the same, for the version
    kRefuse,       // print `text` on standard error and end with status 2
  };
  Action action = Action::kRun;
  std::string text;
  // --workspace DIR: the start directory; the working directory when absent.
  // Made absolute against the working directory at start, as is --play.
  std::optional<std::filesystem::path> workspace;
  // --play FILE: a dialog or sequence to play once the windows show.
  std::optional<std::filesystem::path> play;
  // --quit-after S: close after S seconds (for measurements); 0 when absent.
  int quitAfterSeconds = 0;
};

// Reads the arguments after the program's name: --help (-h), --version (-v),
// --workspace DIR, --play FILE and --quit-after S. Arguments the windowing
// toolkit takes for itself (such as -platform NAME) are left to it.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

}  // namespace app
