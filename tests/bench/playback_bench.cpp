// The playback engine playing one minute of the sample sequence, a tick
// every millisecond on a simulated clock, drawing each changed frame as the
// on-screen sign; and the item windows' thumbnails playing beside it. The
// counter core_percent (printed with a stray "s") is the share of one core
// that playing in real time takes (CPU time of the ticks / the time played).

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "content/sequence_file.h"
#include "image/image_linker.h"
#include "platform/clock.h"
#include "platform/messages.h"
#include "qt/image_files.h"
#include "render/animation_effects.h"
#include "render/effect_table.h"
#include "render/playback_engine.h"
#include "render/text_movements.h"
#include "render/text_movements_table.h"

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
    render::PlaybackEngine engine(clock);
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
      engine.Tick();
    }
    benchmark::DoNotOptimize(engine.Frame());
  }
  if (!messages.Texts().empty()) state.SkipWithError(messages.Texts().front().c_str());
  // Per-iteration CPU time divided by 0.6 s: percent of the minute.
  state.counters["core_percent"] = benchmark::Counter(
      0.6, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PlaySampleSequenceMinute)->Unit(benchmark::kMillisecond);

// The item windows' thumbnails: 58 effect players and 14 text players, each
// with its own frame, on one clock. Creating them all (what opening a window
// costs), and playing them for one second, a call each every millisecond
// (core_percent: the share of one core that takes).
constexpr int kEffectThumbnails = 58;
constexpr int kTextThumbnails = 14;

struct Thumbnails {
  explicit Thumbnails(platform::Clock& clock) {
    for (int i = 0; i < kEffectThumbnails; ++i) {
      effects.push_back(std::make_unique<render::AnimationEffects>(1, clock));
      effects.back()->code = static_cast<uint16_t>(
          render::kFirstEffectCode + i % (render::kLastEffectCode - render::kFirstEffectCode + 1));
    }
    const auto rows = render::TextMovementRows();
    for (int i = 0; i < kTextThumbnails; ++i) {
      texts.push_back(std::make_unique<render::TextMovements>(true, 1, clock));
      texts.back()->SetCode(rows[static_cast<size_t>(i) % rows.size()].code);
    }
    frames.resize(effects.size() + texts.size());
  }

  void Tick() {
    size_t frame = 0;
    for (auto& player : effects) render::PlayEffect(*player, frames[frame++]);
    for (auto& player : texts) render::PlayTextMovement(*player, frames[frame++], "Quorel 23 C");
  }

  std::vector<std::unique_ptr<render::AnimationEffects>> effects;
  std::vector<std::unique_ptr<render::TextMovements>> texts;
  std::vector<render::LedFrame> frames;
};

void BM_CreateThumbnails(benchmark::State& state) {
  platform::FakeClock clock(0);
  for (auto _ : state) {
    Thumbnails thumbnails(clock);
    benchmark::DoNotOptimize(thumbnails.frames.data());
  }
  state.SetLabel("one effect player " + std::to_string(sizeof(render::AnimationEffects)) +
                 " bytes, one text player " + std::to_string(sizeof(render::TextMovements)) +
                 " bytes");
}
BENCHMARK(BM_CreateThumbnails)->Unit(benchmark::kMicrosecond);

void BM_PlayThumbnailsSecond(benchmark::State& state) {
  platform::FakeClock clock(0);
  Thumbnails thumbnails(clock);
  for (auto _ : state) {
    for (int ms = 0; ms < 1000; ++ms) {
      clock.Advance(1);
      thumbnails.Tick();
    }
    benchmark::DoNotOptimize(thumbnails.frames.data());
  }
  // Per-iteration CPU time divided by 0.01 s: percent of the second.
  state.counters["core_percent"] = benchmark::Counter(
      0.01, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PlayThumbnailsSecond)->Unit(benchmark::kMillisecond);

}  // namespace
