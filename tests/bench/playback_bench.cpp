// The playback engine playing one minute of the sample sequence, a tick
// every millisecond on a simulated clock, drawing each changed frame as the
// on-screen sign. The counter core_percent (printed with a stray "s") is the share of one core that
// playing it in real time takes (CPU time of one minute's ticks / 60 s).

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "content/sequence_file.h"
#include "image/image_linker.h"
#include "platform/clock.h"
#include "platform/messages.h"
#include "qt/image_files.h"
#include "render/playback_engine.h"

namespace {

const std::filesystem::path kSamples =
    std::filesystem::path(QUOREL_SOURCE_DIR) / "data" / "samples";
constexpr uint32_t kMinuteMs = 60000;

void BM_PlaySampleSequenceMinute(benchmark::State& state) {
  platform::RecordingMessages messages;
  const platform::ScopedMessages quiet(messages);
  const std::vector<std::string> dialogs =
      content::LoadSequenceFile(kSamples / "Sequences" / "Demo.squ");
  devicelink::ImageLinker linker;
  linker.SetRootFolder(kSamples);
  auto surface = qtseam::MakeImageSurface(360, 360);
  for (auto _ : state) {
    platform::FakeClock clock(0);
    const platform::ScopedClock useClock(clock);
    render::PlaybackEngine engine;
    engine.NextDialog = [&] {
      if (engine.dialogIndex >= static_cast<int>(dialogs.size())) engine.dialogIndex = 0;
      engine.SetDataLength(
          static_cast<int>(linker.LinkDialog(dialogs[engine.dialogIndex], engine.Data(), false)));
    };
    engine.SetDataLength(static_cast<int>(linker.LinkDialog(dialogs.at(0), engine.Data(), false)));
    engine.SetSurface(surface.get());
    engine.PaintBackground(*surface);
    engine.Start();
    for (uint32_t ms = 0; ms < kMinuteMs; ++ms) {
      clock.Set(ms);
      engine.Timer1Timer();
    }
    benchmark::DoNotOptimize(engine.Frame());
  }
  if (!messages.Texts().empty()) state.SkipWithError(messages.Texts().front().c_str());
  // Per-iteration CPU time divided by 0.6 s: percent of the minute.
  state.counters["core_percent"] = benchmark::Counter(
      0.6, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PlaySampleSequenceMinute)->Unit(benchmark::kMillisecond);

}  // namespace
