#include <atomic>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "cli/arguments.h"
#include "cli/cmd_config_block.h"
#include "cli/command_registry.h"
#include "image/intel_hex_reader.h"
#include "settings/text_file.h"
#include "transfer/boot_loader.h"
#include "transfer/port_map.h"

namespace {

constexpr long kDefaultTries = 4;  // the connection window asks after four failures
constexpr int kBarWidth = 40;

std::atomic<bool> interrupted{false};

void OnInterrupt(int) {
  interrupted = true;
}

// Ctrl-C cancels the transfer (the sign is then reset to run) instead of
// killing the program in the middle of it.
class InterruptGuard {
 public:
  InterruptGuard() {
    interrupted = false;
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    sigaction(SIGINT, &action, &previous_);
  }
  ~InterruptGuard() { sigaction(SIGINT, &previous_, nullptr); }

 private:
  struct sigaction previous_ {};
};

class ProgressBar {
 public:
  void Show(size_t sent, size_t total) {
    const int percent = total == 0 ? 100 : static_cast<int>(sent * 100 / total);
    if (percent == shown_) return;
    shown_ = percent;
    const int filled = percent * kBarWidth / 100;
    std::fprintf(stderr, "\r[%s%s] %3d%%", std::string(static_cast<size_t>(filled), '#').c_str(),
                 std::string(static_cast<size_t>(kBarWidth - filled), '.').c_str(), percent);
    std::fflush(stderr);
  }
  void Finish() {
    if (shown_ >= 0) std::fprintf(stderr, "\n");
    shown_ = -1;
  }

 private:
  int shown_ = -1;
};

std::vector<uint8_t> ReadImageFile(const std::string& path) {
  constexpr size_t kLimit = devicelink::BootLoader::kDataAreaSize;
  if (const auto bytes = settings::ReadWholeFile(path, kLimit)) {
    return std::vector<uint8_t>(bytes->begin(), bytes->end());
  }
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  if (error || size <= kLimit) throw std::runtime_error("cannot read " + path);
  throw std::runtime_error(path + " is " + std::to_string(size) + " bytes; a device image holds " +
                           std::to_string(kLimit) + " at most");
}

void CheckFirmwareFile(const std::string& path) {
  devicelink::IntelHexReader hex;
  if (!hex.Load(path)) throw std::runtime_error(path + ": " + hex.ErrorText());
}

std::string PortDescription(const devicelink::BootLoader& loader, int port) {
  const auto device = devicelink::DeviceForPort(port, loader.StartDirectory());
  return devicelink::PortName(port) + (device ? " (" + device->path + ")" : "");
}

// Tries the transfer until it succeeds, at most `tries` times, as the
// connection window does before it gives up.
void SendWithRetries(devicelink::BootLoader& loader, int port, long tries,
                     const std::function<bool()>& send) {
  ProgressBar bar;
  InterruptGuard guard;
  loader.SetLineHook([&](size_t sent, size_t total) {
    if (interrupted) loader.Cancel();
    bar.Show(sent, total);
  });
  for (long attempt = 1; attempt <= tries; ++attempt) {
    const bool sent = send();
    bar.Finish();
    if (loader.Cancelled()) {
      throw std::runtime_error("cancelled; the sign was reset to run its program");
    }
    if (sent) return;
    std::fprintf(stderr, "quorel-cli send: try %ld of %ld failed\n", attempt, tries);
  }
  const std::string reason =
      loader.IsOpen() ? "the sign's boot loader did not answer as expected on " : "cannot open ";
  throw std::runtime_error("transfer failed after " + std::to_string(tries) + " tries: " + reason +
                           PortDescription(loader, port));
}

int RunSend(const std::vector<std::string>& args) {
  const cli::Arguments arguments(
      args, {"root", "port", "retries", "date", "time", "language", "model"}, {"slave"});
  const auto& words = arguments.Words();
  const std::string kind = words.empty() ? "" : words[0];
  if (kind == "config") {
    arguments.Words(1, "'config' and no file");
  } else if (kind == "image" || kind == "firmware") {
    arguments.Words(2, "'" + kind + " FILE'");
  } else {
    throw cli::UsageError("expected 'image FILE', 'config' or 'firmware FILE.hex'");
  }
  settings::Settings configuration;
  cli::LoadSettingsOfRoot(arguments, configuration);
  auto settings = devicelink::ReadBootLoaderSettings(configuration);
  settings.port = static_cast<int>(arguments.IntValueOr("port", settings.port, 0, 95));
  const long tries = arguments.IntValueOr("retries", kDefaultTries, 1, 1000);

  std::vector<uint8_t> image;
  devicelink::ConfigurationBlockFields fields;
  if (kind == "image") image = ReadImageFile(words[1]);
  if (kind == "firmware") CheckFirmwareFile(words[1]);
  if (kind == "config") fields = cli::ConfigurationFieldsFromArguments(arguments, configuration);

  devicelink::BootLoader loader(settings, arguments.ValueOr("root", "."));
  if (kind == "image") {
    std::copy(image.begin(), image.end(), loader.DataArea());
    SendWithRetries(loader, settings.port, tries, [&] { return loader.SendImage(false); });
  } else if (kind == "config") {
    const auto block = devicelink::BuildConfigurationBlock(fields);
    std::copy(block.begin(), block.end(), loader.DataArea());
    SendWithRetries(loader, settings.port, tries, [&] { return loader.SendImage(true); });
  } else {
    SendWithRetries(loader, settings.port, tries, [&] { return loader.SendFirmware(words[1]); });
  }
  return 0;
}

const cli::CommandRegistration kRegistration({
    "send",
    "send a device image, the configuration block or firmware to the sign",
    std::string("usage: quorel-cli send image FILE [options]\n"
                "       quorel-cli send config [config options] [options]\n"
                "       quorel-cli send firmware FILE.hex [options]\n"
                "\n"
                "Resets the sign into its boot loader over the serial port and writes:\n"
                "  image     a linked device image (at most 32768 bytes) into flash sector 13\n"
                "  config    the configuration block into flash sector 1\n"
                "  firmware  every 4096-byte block of an Intel HEX file that holds data\n"
                "then resets the sign to run. A progress bar goes to standard error; Ctrl-C\n"
                "cancels (the sign is reset). A failed transfer is tried again; after the\n"
                "last try the command fails.\n"
                "\n"
                "options:\n"
                "  --root DIR     folder of Config.ini and of the 'ports' folder (default: .)\n"
                "  --port N       serial port number, COM(N+1) (default: PuertoSerie)\n"
                "  --retries N    tries before giving up (default: 4)\n"
                "config options:\n") +
        cli::kConfigurationBlockOptionsHelp,
    RunSend,
});

}  // namespace
