/*
 * Holds the subcommand table keyed by name, filled by the static CommandRegistration objects of
 * the command files. emplace keeps the first command registered under a name.
 */
#include "cli/command_registry.h"

#include <utility>

namespace cli {

std::map<std::string, Command>& Commands() {
  // The map is built on first call, so registrations from the static objects of other files find
  // it constructed, whatever order those files are initialized in.
  static std::map<std::string, Command> commands;
  return commands;
}

CommandRegistration::CommandRegistration(Command command) {
  std::string name = command.name;
  Commands().emplace(std::move(name), std::move(command));
}

}  // namespace cli
