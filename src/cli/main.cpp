/*
 * Entry point of the command-line tool: it looks up the first argument among the registered
 * commands and runs that command with the remaining arguments. Exit codes are 0 for help, 2 for a
 * missing or unknown command or a UsageError, and 1 for any other exception. Help is printed
 * before the command runs, and exceptions are turned into one-line messages prefixed with the
 * command name.
 */
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "cli/arguments.h"
#include "cli/command_registry.h"
#include "platform/messages.h"

namespace {

void PrintUsage(FILE* out) {
  std::fprintf(out, "usage: quorel-cli COMMAND [options]\n\ncommands:\n");
  for (const auto& [name, command] : cli::Commands()) {
    std::fprintf(out, "  %-16s %s\n", name.c_str(), command.summary.c_str());
  }
  std::fprintf(out, "\n'quorel-cli COMMAND --help' describes one command.\n");
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) {
    PrintUsage(stderr);
    return 2;
  }
  if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    PrintUsage(stdout);
    return 0;
  }
  const auto it = cli::Commands().find(args[0]);
  if (it == cli::Commands().end()) {
    std::fprintf(stderr, "quorel-cli: unknown command '%s' (see quorel-cli --help)\n",
                 platform::TerminalLine(args[0]).c_str());
    return 2;
  }
  const cli::Command& command = it->second;
  std::vector<std::string> rest(args.begin() + 1, args.end());
  // A "--help" or "-h" anywhere among the command's arguments prints its help and returns before
  // it runs, even after other options.
  for (const auto& arg : rest) {
    if (arg == "--help" || arg == "-h") {
      std::printf("%s\n", command.help.c_str());
      return 0;
    }
  }
  try {
    return command.run(rest);
  } catch (const cli::UsageError& error) {
    std::fprintf(stderr, "quorel-cli %s: %s\n", command.name.c_str(),
                 platform::TerminalLine(error.what()).c_str());
    return 2;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "quorel-cli %s: %s\n", command.name.c_str(),
                 platform::TerminalLine(error.what()).c_str());
    return 1;
  }
}
