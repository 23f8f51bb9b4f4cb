// quorel-signsim: a simulated sign for trying transfers without hardware.
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "signsim/flash_file.h"
#include "signsim/pty_server.h"
#include "transfer/boot_loader_sectors.h"

namespace {

constexpr const char* kUsage =
    "usage: quorel-signsim serve --flash FILE [--root DIR --com N] [--baud B]\n"
    "                            [--corrupt RATE] [--seed S] [--once]\n"
    "       quorel-signsim dump --flash FILE --sector N\n"
    "\n"
    "serve  runs the sign's boot loader on a new pseudo-terminal and prints its\n"
    "       path as the first line; the 512 KiB flash lives in FILE (created\n"
    "       erased when missing). --root/--com write DIR/ports/comN naming the\n"
    "       terminal; --baud paces the answers at that rate; --corrupt flips a\n"
    "       bit in that fraction of received bytes; --once stops when the\n"
    "       program that opened the line closes it.\n"
    "dump   writes the bytes of flash sector N (0-26) to standard output.\n";

struct Options {
  std::map<std::string, std::string> values;
  bool once = false;
};

bool Parse(const std::vector<std::string>& args, Options& options, std::string& error) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--once") {
      options.once = true;
    } else if (arg.rfind("--", 0) == 0 && i + 1 < args.size()) {
      options.values[arg.substr(2)] = args[++i];
    } else {
      error = "unexpected argument '" + arg + "'";
      return false;
    }
  }
  return true;
}

bool ToNumber(const std::string& text, double low, double high, double& value) {
  char* end = nullptr;
  value = std::strtod(text.c_str(), &end);
  return !text.empty() && end && *end == '\0' && value >= low && value <= high;
}

int Fail(const std::string& message) {
  std::fprintf(stderr, "quorel-signsim: %s\n", message.c_str());
  return 2;
}

int RunServe(const Options& options) {
  signsim::ServeOptions serve;
  const auto& v = options.values;
  if (!v.count("flash")) return Fail("serve needs --flash FILE");
  serve.flashFile = v.at("flash");
  double number = 0;
  if (v.count("root") != v.count("com")) return Fail("--root and --com go together");
  if (v.count("root")) {
    if (!ToNumber(v.at("com"), 1, 96, number)) return Fail("--com must be 1 to 96");
    serve.root = v.at("root");
    serve.com = static_cast<int>(number);
  }
  if (v.count("baud")) {
    if (!ToNumber(v.at("baud"), 1, 4000000, number)) return Fail("bad --baud");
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
  return signsim::Serve(serve);
}

int RunDump(const Options& options) {
  const auto& v = options.values;
  double number = 0;
  if (!v.count("flash") || !v.count("sector")) return Fail("dump needs --flash FILE --sector N");
  if (!ToNumber(v.at("sector"), 0, devicelink::kFlashSectorCount - 1, number) ||
      number != static_cast<int>(number)) {
    return Fail("--sector must be 0 to 26");
  }
  if (!std::filesystem::exists(v.at("flash"))) return Fail("no flash file " + v.at("flash"));
  std::vector<uint8_t> flash;
  std::string error;
  if (!signsim::LoadFlashFile(v.at("flash"), flash, error)) return Fail(error);
  const auto& sector = devicelink::kFlashSectors[static_cast<size_t>(number)];
  std::fwrite(flash.data() + sector.first, 1, sector.last - sector.first + 1, stdout);
  return std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty() || args[0] == "--help" || args[0] == "-h") {
    std::fputs(kUsage, args.empty() ? stderr : stdout);
    return args.empty() ? 2 : 0;
  }
  Options options;
  std::string error;
  const std::string command = args[0];
  if (!Parse({args.begin() + 1, args.end()}, options, error)) return Fail(error);
  if (command == "serve") return RunServe(options);
  if (command == "dump") return RunDump(options);
  return Fail("unknown command '" + command + "' (serve or dump)");
}
