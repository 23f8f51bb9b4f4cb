#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace cli {

// One subcommand of quorel-cli. `run` gets the arguments after the
// subcommand's name and returns the exit code; it throws cli::UsageError or
// std::exception for a one-line error.
struct Command {
  std::string name;
  std::string summary;
  std::string help;  // full text printed by `quorel-cli NAME --help`
  std::function<int(const std::vector<std::string>&)> run;
};

std::map<std::string, Command>& Commands();

// Registers a command from a static object in the command's own file.
struct CommandRegistration {
  explicit CommandRegistration(Command command);
};

}  // namespace cli
