// Cost of the steps of every text movement on the largest sign.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/clock.h"
#include "render/text_movements.h"
#include "render/text_movements_table.h"

namespace {

constexpr char kText[] =
    "Quorel shows WORDS of every width: iii WWW 23\xBA"
    "C 12:34:56";

// Milliseconds from the start of an item to its first due call: the step
// interval at speed 1.
uint32_t FirstStepInterval(render::TextMovements& texts, render::LedFrame& frame,
                           platform::FakeClock& clock) {
  render::PlayTextMovement(texts, frame, kText);
  uint32_t elapsed = 0;
  while (elapsed < 5000) {
    clock.Advance(1);
    ++elapsed;
    if (render::PlayTextMovement(texts, frame, kText) != render::kTextUnchanged) break;
  }
  return elapsed;
}

// Each iteration is one due call one interval after the last, which runs two
// steps (one per interval elapsed, plus one); items per second are steps.
void BM_TextMovementStep(benchmark::State& state) {
  const auto code = static_cast<uint16_t>(state.range(0));
  platform::FakeClock clock(0);
  render::TextMovements texts(false, 3, clock);
  texts.SetCode(code);
  texts.SetFont(15);
  render::LedFrame frame;
  const uint32_t interval = FirstStepInterval(texts, frame, clock);
  for (auto _ : state) {
    clock.Advance(interval);
    benchmark::DoNotOptimize(render::PlayTextMovement(texts, frame, kText));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(2 * state.iterations());
  state.SetLabel(std::string(render::FindTextMovement(code)->name) + ", every " +
                 std::to_string(interval) + " ms");
}

BENCHMARK(BM_TextMovementStep)
    ->DenseRange(0x40, 0x46)
    ->DenseRange(0x48, 0x49)
    ->DenseRange(0x4B, 0x4F);

}  // namespace
