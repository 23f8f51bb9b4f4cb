// Cost of one drawing step of every animation effect on the largest sign.
#include <benchmark/benchmark.h>

#include "platform/clock.h"
#include "render/animation_effects.h"
#include "render/effect_table.h"

namespace {

void BM_EffectStep(benchmark::State& state) {
  const auto code = static_cast<uint16_t>(state.range(0));
  platform::FakeClock clock(0);
  render::AnimationEffects effects(3, clock);
  effects.code = code;
  render::LedFrame frame;
  render::PlayEffect(effects, frame);  // start the cycle
  for (auto _ : state) {
    // Each call lands one full interval later, so every call draws a step.
    clock.Advance(1000);
    benchmark::DoNotOptimize(render::PlayEffect(effects, frame));
    benchmark::ClobberMemory();
  }
  state.SetLabel(render::FindEffect(code)->name);
}

BENCHMARK(BM_EffectStep)->DenseRange(render::kFirstEffectCode, render::kLastEffectCode);

}  // namespace
