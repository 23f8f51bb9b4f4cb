// quorel-signsim: a simulated sign for trying transfers without hardware.
#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/messages.h"
#include "settings/text_file.h"
#include "signsim/flash_file.h"
#include "signsim/pty_server.h"
#include "transfer/boot_loader_sectors.h"
#include "transfer/port_map.h"

namespace {

// Printed to standard error with status 2 when no arguments are given, and to standard output with
// status 0 for --help.
std::string Usage() {
  return "usage: quorel-signsim serve --flash FILE [--root DIR --com PORT] [--baud B]\n"
         "                            [--corrupt RATE] [--seed S] [--once] [--no-idle-sync]\n"
         "       quorel-signsim dump --flash FILE --sector N\n"
         "\n"
         "serve  runs the sign's boot loader on a new pseudo-terminal and prints its\n"
         "       path as the first line; the 512 KiB flash lives in FILE (created\n"
         "       erased when missing). --root/--com write DIR/ports/comN naming the\n"
         "       terminal, so that 'quorel-cli send --root DIR --port PORT' reaches\n"
         "       it; the entry is removed again (or the one it replaced put back)\n"
         "       when the simulator stops. PORT is COM5, a device such as\n"
         "       /dev/ttyUSB0, or the number Config.ini stores (COMn is n-1), with\n"
         "       the meaning 'quorel-cli send --port' gives it. --baud paces the\n"
         "       answers at that rate; --corrupt flips a bit in that fraction of\n"
         "       received bytes; --once stops when the program that opened the line\n"
         "       closes it. A \"?\" that ends an unfinished line and is followed by a\n"
         "       pause starts a new auto-baud, standing in for the reset a line\n"
         "       without modem lines cannot give; --no-idle-sync turns that off, so\n"
         "       that the sign stays in its boot loader's command mode as a real one\n"
         "       does.\n"
         "dump   writes the bytes of flash sector N (0-26) to standard output.\n"
         "\n"
         "ports and numbers:\n" +
         devicelink::PortNumberingText();
}

// The port entry serve wrote, and what stood there before, kept where a
// signal handler can reach them: it may only use plain calls on plain bytes.
struct PortEntryUndo {
  // Fixed-size buffers, so the signal handler never needs to allocate memory or use strings.
  char entry[4096] = {};
  // Holds the entry path plus ".old"; the length check in ArmPortEntryUndo keeps that within the
  // buffer.
  char spare[4096 + 8] = {};  // the file the old entry is put back through
  char previous[4096] = {};
  size_t previousLength = 0;
  bool hadPrevious = false;
  // Cleared before any work, so the undo runs at most once, whether a signal or the normal return
  // triggers it first.
  bool armed = false;
};
PortEntryUndo undo;

// Puts back what stood at the entry before serve wrote it. Only calls that
// are safe in a signal handler.
void UndoPortEntry() {
  if (!undo.armed) return;
  undo.armed = false;
  if (!undo.hadPrevious) {
    ::unlink(undo.entry);
    return;
  }
  // The old contents go to the spare file, which is then renamed over the entry. If writing or
  // renaming fails, the spare is removed and the entry keeps what serve wrote.
  const int fd = ::open(undo.spare, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return;
  const bool written =
      ::write(fd, undo.previous, undo.previousLength) == static_cast<ssize_t>(undo.previousLength);
  ::close(fd);
  if (!written || ::rename(undo.spare, undo.entry) != 0) ::unlink(undo.spare);
}

// Restoring the default handler and raising the signal again ends the process with that signal's
// usual status.
void StopOnSignal(int signal) {
  UndoPortEntry();
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

// Remembers the entry of `port` under `root` before serve replaces it.
bool ArmPortEntryUndo(const std::filesystem::path& root, int port) {
  // The file name is one-based, so port 4 gives com5.
  const std::string entry =
      (root / devicelink::kPortsFolder / ("com" + std::to_string(port + 1))).string();
  // The 8 bytes of slack leave room for ".old" and the terminator in `spare`.
  if (entry.size() + 8 >= sizeof undo.entry) return false;
  std::strcpy(undo.entry, entry.c_str());
  std::strcpy(undo.spare, (entry + ".old").c_str());
  // The read is capped at the size of `previous`. Without contents, the undo just removes the
  // entry.
  if (const auto old = settings::ReadWholeFile(entry, sizeof undo.previous)) {
    std::memcpy(undo.previous, old->data(), old->size());
    undo.previousLength = old->size();
    undo.hadPrevious = true;
  }
  undo.armed = true;
  // The handlers go in only after the buffers are filled, so a signal never sees half-written
  // paths.
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) std::signal(signal, StopOnSignal);
  return true;
}

struct Options {
  std::map<std::string, std::string> values;
  bool once = false;
  bool noIdleSync = false;
};

// The two flags stand alone. Every other "--name" takes the next argument as its value, and a
// repeated name keeps the last value. A bare word, or a final "--name" with no value, is an error.
bool Parse(const std::vector<std::string>& args, Options& options, std::string& error) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--once") {
      options.once = true;
    } else if (arg == "--no-idle-sync") {
      options.noIdleSync = true;
    } else if (arg.rfind("--", 0) == 0 && i + 1 < args.size()) {
      options.values[arg.substr(2)] = args[++i];
    } else {
      error = "unexpected argument '" + arg + "'";
      return false;
    }
  }
  return true;
}

// The whole text must parse and the bounds are inclusive: "12abc" and "" fail, while "1e3" reads
// as 1000.
bool ToNumber(const std::string& text, double low, double high, double& value) {
  char* end = nullptr;
  value = std::strtod(text.c_str(), &end);
  return !text.empty() && end && *end == '\0' && value >= low && value <= high;
}

// Returns exit status 2 for every usage or input error.
int Fail(const std::string& message) {
  std::fprintf(stderr, "quorel-signsim: %s\n", platform::TerminalLine(message).c_str());
  return 2;
}

// Values are validated in a fixed order, and unknown option names are caught only afterwards, so a
// bad --baud is reported before an unknown option.
int RunServe(const Options& options) {
  signsim::ServeOptions serve;
  const auto& v = options.values;
  if (!v.count("flash")) return Fail("serve needs --flash FILE");
  serve.flashFile = v.at("flash");
  double number = 0;
  if (v.count("root") != v.count("com")) return Fail("--root and --com go together");
  if (v.count("root")) {
    const auto choice = devicelink::ParsePortChoice(v.at("com"), v.at("root"));
    if (choice.number < 0) return Fail("--com: " + choice.error);
    serve.root = v.at("root");
    // ParsePortChoice gives a zero-based number; serve.com holds it one-based.
    serve.com = choice.number + 1;
  }
  if (v.count("baud")) {
    if (!ToNumber(v.at("baud"), 1, 4000000, number)) return Fail("bad --baud");
    // The cast truncates, so "9600.5" paces at 9600.
    serve.baud = static_cast<int>(number);
  }
  if (v.count("corrupt")) {
    if (!ToNumber(v.at("corrupt"), 0, 1, number)) return Fail("--corrupt must be 0 to 1");
    serve.corruptRate = number;
  }
  if (v.count("seed")) {
    if (!ToNumber(v.at("seed"), 0, 4294967295.0, number)) return Fail("bad --seed");
    serve.seed = static_cast<uint32_t>(number);
  }
  for (const auto& [name, value] : v) {
    if (name != "flash" && name != "root" && name != "com" && name != "baud" && name != "corrupt" &&
        name != "seed") {
      return Fail("unknown option --" + name);
    }
  }
  serve.once = options.once;
  serve.idleSync = !options.noIdleSync;
  // Passes the zero-based number back; ArmPortEntryUndo adds 1 again for the file name.
  if (serve.root && !ArmPortEntryUndo(*serve.root, serve.com - 1)) {
    return Fail("--root is too long a path");
  }
  const int status = signsim::Serve(serve);
  // The normal path restores the entry; after a signal, the handler has already done so.
  UndoPortEntry();
  return status;
}

int RunDump(const Options& options) {
  const auto& v = options.values;
  double number = 0;
  if (!v.count("flash") || !v.count("sector")) return Fail("dump needs --flash FILE --sector N");
  if (!ToNumber(v.at("sector"), 0, devicelink::kFlashSectorCount - 1, number) ||
      number != static_cast<int>(number)) {
    return Fail("--sector must be 0 to 26");
  }
  // Checked first because LoadFlashFile would create a missing file erased instead of failing.
  if (!std::filesystem::exists(v.at("flash"))) return Fail("no flash file " + v.at("flash"));
  std::vector<uint8_t> flash;
  std::string error;
  if (!signsim::LoadFlashFile(v.at("flash"), flash, error)) return Fail(error);
  const auto& sector = devicelink::kFlashSectors[static_cast<size_t>(number)];
  // Writes the sector from its first through its last byte; status 1 means standard output could
  // not be flushed.
  std::fwrite(flash.data() + sector.first, 1, sector.last - sector.first + 1, stdout);
  return std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty() || args[0] == "--help" || args[0] == "-h") {
    std::fputs(Usage().c_str(), args.empty() ? stderr : stdout);
    return args.empty() ? 2 : 0;
  }
  Options options;
  std::string error;
  const std::string command = args[0];
  // Options are parsed before the command name is checked, so a bad option is reported even for an
  // unknown command.
  if (!Parse({args.begin() + 1, args.end()}, options, error)) return Fail(error);
  if (command == "serve") return RunServe(options);
  if (command == "dump") return RunDump(options);
  return Fail("unknown command '" + command + "' (serve or dump)");
}
