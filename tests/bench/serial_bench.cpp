// Time to send a 32 KiB device image to quorel-signsim pacing its answers at
// the line's baud rate, next to the time the line itself needs for the bytes
// that crossed it in each direction.
#include <benchmark/benchmark.h>

#include <string>

#include "serial/loader_fixture.h"
#include "serial/simulator_process.h"
#include "settings/settings.h"
#include "support/temp_dir.h"
#include "transfer/boot_loader.h"

namespace {

constexpr int kPortNumber = 0;
constexpr double kBitsPerByte = 10;

// The loader over the real serial layer, counting the bytes it moves.
class CountingLoader : public devicelink::BootLoader {
 public:
  CountingLoader(const devicelink::BootLoaderSettings& settings, const std::filesystem::path& root)
      : BootLoader(settings, root, DeferOpen{}) {
    Open(settings.port);
  }
  bool Write(const uint8_t* bytes, int count) override {
    sent += static_cast<size_t>(count);
    return BootLoader::Write(bytes, count);
  }
  bool Read(uint8_t* bytes, int& count) override {
    const bool all = BootLoader::Read(bytes, count);
    received += static_cast<size_t>(count);
    return all;
  }
  size_t sent = 0;
  size_t received = 0;
};

void BM_SendImageToPacedSimulator(benchmark::State& state) {
  const int baud = static_cast<int>(state.range(0));
  testing_support::TempDir root;
  serial_tests::SimulatorProcess simulator(root.Path(), kPortNumber,
                                           "--baud " + std::to_string(baud));
  if (simulator.Device().empty()) {
    state.SkipWithError("quorel-signsim did not start");
    return;
  }
  auto settings = serial_tests::TestSettings();
  settings.port = kPortNumber;
  settings.bauds = baud;
  settings.timeouts = {1000, 500, 1000, 1000, 1000};
  CountingLoader loader(settings, root.Path());
  for (size_t i = 0; i < devicelink::BootLoader::kDataAreaSize; ++i) {
    loader.DataArea()[i] = static_cast<uint8_t>(i * 7 + (i >> 8));
  }
  bool ok = true;
  for (auto _ : state) ok = loader.SendImage(false) && ok;
  if (!ok) state.SkipWithError("transfer failed");
  const double runs = static_cast<double>(state.iterations());
  state.counters["line_s_to_sign"] = static_cast<double>(loader.sent) * kBitsPerByte / baud / runs;
  state.counters["line_s_from_sign"] =
      static_cast<double>(loader.received) * kBitsPerByte / baud / runs;
  state.counters["reset_waits_s"] = (200 + 900 + 100 + 100 + 100) / 1000.0;
}

// The line rate of the delivered settings, as a new sign would be loaded.
int ConfiguredBaud() {
  const settings::Settings delivered("Config.ini",
                                     std::filesystem::path(QUOREL_SOURCE_DIR) / "data");
  const int baud = delivered.GetInt("Bauds");
  return baud > 0 ? baud : 38400;
}

BENCHMARK(BM_SendImageToPacedSimulator)
    ->Arg(ConfiguredBaud())
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace
