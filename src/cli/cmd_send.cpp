#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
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
#include "cli/image_file.h"
#include "content/text_variables.h"
#include "image/config_block.h"
#include "image/intel_hex_reader.h"
#include "platform/messages.h"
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

// Drawn only on a terminal; a log file gets the closing line alone. Long
// waits for the sign show what is awaited: on a terminal in place of the
// bar, counting the seconds; in a log once per wait.
class ProgressBar {
 public:
  void Show(size_t sent, size_t total) {
    if (!terminal_) return;
    const int percent = total == 0 ? 100 : static_cast<int>(sent * 100 / total);
    if (percent == shown_ && !waiting_) return;
    shown_ = percent;
    waiting_ = false;
    const int filled = percent * kBarWidth / 100;
    std::fprintf(stderr, "\r\033[K[%s%s] %3d%%",
                 std::string(static_cast<size_t>(filled), '#').c_str(),
                 std::string(static_cast<size_t>(kBarWidth - filled), '.').c_str(), percent);
    std::fflush(stderr);
  }
  // `awaited` empty: the wait is over.
  void ShowWaiting(const std::string& awaited, uint32_t waitedMs) {
    if (awaited.empty()) {
      loggedWait_ = false;
      return;
    }
    if (terminal_) {
      std::fprintf(stderr, "\r\033[Kwaiting %u s for %s", waitedMs / 1000, awaited.c_str());
      waiting_ = true;
      shown_ = std::max(shown_, 0);
    } else if (!loggedWait_) {
      std::fprintf(stderr, "quorel-cli send: waiting for %s\n", awaited.c_str());
      loggedWait_ = true;
    }
    std::fflush(stderr);
  }
  void Finish() {
    if (shown_ >= 0) std::fprintf(stderr, "\n");
    shown_ = -1;
    waiting_ = false;
  }

 private:
  int shown_ = -1;
  bool waiting_ = false;
  bool loggedWait_ = false;
  bool terminal_ = isatty(STDERR_FILENO) != 0;
};

// The image as the sign would read it; refused with the reason unless the
// operator forces it.
std::vector<uint8_t> CheckedImage(const std::string& path, bool force) {
  std::vector<uint8_t> image = cli::ReadImageFile(path);
  // Names of variables are not shown here; the process-wide ones serve.
  const auto reading = cli::ReadImage(image, content::TextVariables::FromCurrentLanguage());
  if (!reading.image && !force) {
    throw std::runtime_error(path + " is no device image the sign can read: " + reading.error +
                             " (--force sends it anyway)");
  }
  return image;
}

// Bytes of firmware the file holds, in whole blocks, or the reader's error
// with its line.
size_t CheckedFirmwareBytes(const std::string& path) {
  devicelink::IntelHexReader hex;
  if (!hex.Load(path)) throw std::runtime_error(path + ": " + hex.ErrorMessage());
  size_t bytes = 0;
  for (int block = 0; block < devicelink::IntelHexReader::BlockCount(); ++block) {
    if (hex.BlockHasData(block)) bytes += devicelink::IntelHexReader::BlockSize();
  }
  return bytes;
}

// The device's name may come from a file of the ports folder.
std::string PortDescription(const devicelink::BootLoader& loader, int port) {
  const auto device = devicelink::DeviceForPort(port, loader.StartDirectory());
  return devicelink::PortName(port) +
         (device ? " (" + platform::Printable(device->path) + ")" : "");
}

// Why the last try failed: the loader tells what it sent and what came back
// (or that nothing did).
std::string FailureReason(const devicelink::BootLoader& loader, int port) {
  if (!loader.IsOpen()) return loader.OpenFailure();  // it names the port and its device
  const std::string& failure = loader.LastFailure();
  return (failure.empty() ? std::string("the transfer failed") : failure) + " on " +
         PortDescription(loader, port);
}

std::string Tries(long count) {
  return std::to_string(count) + (count == 1 ? " try" : " tries");
}

// Tries the transfer until it succeeds, at most `tries` times, as the
// connection window does before it gives up; every failed try says why.
void SendWithRetries(devicelink::BootLoader& loader, int port, long tries,
                     const std::function<bool()>& send) {
  ProgressBar bar;
  InterruptGuard guard;
  loader.SetLineHook([&](size_t sent, size_t total) {
    if (interrupted) loader.Cancel();
    bar.Show(sent, total);
  });
  loader.SetWaitHook([&](const std::string& awaited, uint32_t waitedMs) {
    if (interrupted) loader.Cancel();
    bar.ShowWaiting(awaited, waitedMs);
  });
  std::string reason;
  for (long attempt = 1; attempt <= tries; ++attempt) {
    const bool sent = send();
    bar.Finish();
    if (loader.Cancelled()) {
      throw std::runtime_error("cancelled; the sign was reset to run its program");
    }
    if (sent) return;
    reason = FailureReason(loader, port);
    std::fprintf(stderr, "quorel-cli send: try %ld of %ld failed: %s\n", attempt, tries,
                 platform::Printable(reason).c_str());
  }
  throw std::runtime_error("transfer failed after " + Tries(tries) + ": " +
                           platform::Printable(reason));
}

// What a transfer carries, for its closing line.
struct Shipment {
  std::string what;
  size_t bytes = 0;
};

int RunSend(const std::vector<std::string>& args) {
  const cli::Arguments arguments(
      args, {"root", "port", "retries", "date", "time", "language", "model"}, {"slave", "force"});
  const auto& words = arguments.Words();
  const std::string kind = words.empty() ? "" : words[0];
  if (kind == "config") {
    arguments.Words(1, "'config' and no file");
  } else if (kind == "image" || kind == "firmware") {
    arguments.Words(2, "'" + kind + " FILE'");
  } else {
    throw cli::UsageError("expected 'image FILE', 'config' or 'firmware FILE.hex'");
  }
  const std::filesystem::path root = arguments.ValueOr("root", ".");
  settings::Settings configuration;
  cli::LoadSettingsOfRoot(arguments, configuration);
  auto settings = devicelink::ReadBootLoaderSettings(configuration);
  if (const auto port = arguments.Value("port")) {
    const auto choice = devicelink::ParsePortChoice(*port, root);
    if (choice.number < 0) throw cli::UsageError("--port: " + choice.error);
    settings.port = choice.number;
    std::erase(settings.missingKeys, std::string("PuertoSerie"));
  }
  const long tries = arguments.IntValueOr("retries", kDefaultTries, 1, 1000);

  // Everything is checked before the line is touched.
  std::vector<uint8_t> image;
  devicelink::ConfigurationBlockFields fields;
  Shipment shipment;
  if (kind == "image") {
    image = CheckedImage(words[1], arguments.Has("force"));
    shipment = {"the device image " + words[1], image.size()};
  } else if (kind == "firmware") {
    shipment = {"the firmware " + words[1], CheckedFirmwareBytes(words[1])};
  } else {
    fields = cli::ConfigurationFieldsFromArguments(arguments, configuration);
    shipment = {"the configuration block", devicelink::kConfigurationBlockSize};
  }

  const auto start = std::chrono::steady_clock::now();
  devicelink::BootLoader loader(settings, root);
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
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  std::printf("sent %s (%zu bytes) to %s in %.1f s; the sign's compare passed\n",
              shipment.what.c_str(), shipment.bytes, PortDescription(loader, settings.port).c_str(),
              took.count());
  return 0;
}

std::string Help() {
  return std::string(
             "usage: quorel-cli send image FILE [--force] [--port PORT] [--retries N] [--root "
             "DIR]\n"
             "       quorel-cli send config [--date YYYY-MM-DD] [--time HH:MM:SS] [--slave]\n"
             "                       [--language N] [--model N] [--port PORT] [--retries N]\n"
             "                       [--root DIR]\n"
             "       quorel-cli send firmware FILE.hex [--port PORT] [--retries N] [--root DIR]\n"
             "\n"
             "Resets the sign into its boot loader over the serial port and writes:\n"
             "  image     a linked device image (at most 32768 bytes) into flash sector 13;\n"
             "            it is read first as the sign reads it (see 'quorel-cli inspect')\n"
             "            and refused with the reason when it cannot be read\n"
             "  config    the configuration block into flash sector 1\n"
             "  firmware  every 4096-byte block of an Intel HEX file that holds data; a\n"
             "            file 'quorel-cli hex' refuses is refused before the line is used\n"
             "then resets the sign to run. A progress bar goes to standard error; Ctrl-C\n"
             "cancels (the sign is reset). A failed try says why and is tried again;\n"
             "after the last try the command fails. Success ends with one line: what was\n"
             "sent, how many bytes, to which port, in how long, and that the sign's\n"
             "compare of every block passed.\n"
             "\n"
             "options:\n"
             "  --root DIR     folder of Config.ini and of the 'ports' folder (default: .)\n"
             "  --port PORT    COM5, a device such as /dev/ttyUSB0, or the number Config.ini\n"
             "                 stores (COMn is n-1; default: PuertoSerie)\n"
             "  --retries N    tries before giving up (default: 4)\n"
             "  --force        send an image even when it cannot be read as one\n"
             "config options:\n") +
         cli::kConfigurationBlockOptionsHelp + "ports and numbers:\n" +
         devicelink::PortNumberingText();
}

const cli::CommandRegistration kRegistration({
    "send",
    "send a device image, the configuration block or firmware to the sign",
    Help(),
    RunSend,
});

}  // namespace
