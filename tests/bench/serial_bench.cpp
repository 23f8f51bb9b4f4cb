// Time to send a 32 KiB device image to quorel-signsim pacing its answers at
// the line's baud rate, next to the time the line itself needs for the bytes
// that crossed it in each direction.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "link/download.h"
#include "support/temp_dir.h"

extern char** environ;

namespace {

constexpr int kPortNumber = 0;
constexpr double kBitsPerByte = 10;

// The loader over the real serial layer, counting the bytes it moves.
class CountingLoader : public devicelink::DownLoad {
 public:
  CountingLoader(const devicelink::DownLoadSettings& settings, const std::filesystem::path& root)
      : DownLoad(settings, root, DeferOpen{}) {
    Open(settings.port);
  }
  bool Write(const uint8_t* bytes, int count) override {
    sent += static_cast<size_t>(count);
    return DownLoad::Write(bytes, count);
  }
  bool Read(uint8_t* bytes, int& count) override {
    const bool all = DownLoad::Read(bytes, count);
    received += static_cast<size_t>(count);
    return all;
  }
  size_t sent = 0;
  size_t received = 0;
};

pid_t StartSimulator(const testing_support::TempDir& root, int baud) {
  int out[2];
  if (pipe(out) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  const std::string command = std::string("exec '") + QUOREL_SIGNSIM_PATH + "' serve --flash '" +
                              (root / "flash.bin").string() + "' --root '" + root.Path().string() +
                              "' --com " + std::to_string(kPortNumber + 1) + " --baud " +
                              std::to_string(baud);
  const char* argv[] = {"/bin/sh", "-c", command.c_str(), nullptr};
  pid_t pid = -1;
  posix_spawn(&pid, "/bin/sh", &actions, nullptr, const_cast<char**>(argv), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  char line[256];
  FILE* stream = fdopen(out[0], "r");
  const bool ready = std::fgets(line, sizeof line, stream) != nullptr;
  std::fclose(stream);
  return ready ? pid : -1;
}

void BM_SendImageToPacedSimulator(benchmark::State& state) {
  const int baud = static_cast<int>(state.range(0));
  testing_support::TempDir root;
  const pid_t simulator = StartSimulator(root, baud);
  if (simulator < 0) {
    state.SkipWithError("quorel-signsim did not start");
    return;
  }
  devicelink::DownLoadSettings settings;
  settings.port = kPortNumber;
  settings.bauds = baud;
  settings.dataBits = 8;
  settings.stopBits = 0;
  settings.parity = 0;
  settings.txPerChar = 0;
  settings.txTotal = 0;
  settings.rxInterChar = 0;
  settings.rxPerChar = 0;
  settings.rxTotal = 20;
  settings.timeouts = {1000, 500, 1000, 1000, 1000};
  CountingLoader loader(settings, root.Path());
  for (size_t i = 0; i < devicelink::DownLoad::kDataAreaSize; ++i) {
    loader.DataArea()[i] = static_cast<uint8_t>(i * 7 + (i >> 8));
  }
  bool ok = true;
  for (auto _ : state) ok = loader.SendImage(false) && ok;
  kill(simulator, SIGTERM);
  waitpid(simulator, nullptr, 0);
  if (!ok) state.SkipWithError("transfer failed");
  const double runs = static_cast<double>(state.iterations());
  state.counters["line_s_to_sign"] = static_cast<double>(loader.sent) * kBitsPerByte / baud / runs;
  state.counters["line_s_from_sign"] =
      static_cast<double>(loader.received) * kBitsPerByte / baud / runs;
  state.counters["reset_waits_s"] = (200 + 900 + 100 + 100 + 100) / 1000.0;
}

BENCHMARK(BM_SendImageToPacedSimulator)
    ->Arg(115200)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace
