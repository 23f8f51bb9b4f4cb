// Cost of measuring a word and of drawing characters with the LED fonts.

#include <benchmark/benchmark.h>

#include <string>

#include "render/led_fonts.h"
#include "render/led_frame.h"

namespace {

// TextWidth is static and takes the font number directly, so no LedFonts object is built; range(0)
// runs it for font 0 and font 15.
void BM_TextWidth(benchmark::State& state) {
  const auto font = static_cast<uint8_t>(state.range(0));
  const std::string word = "Temperatura 22\xBA";
  for (auto _ : state) {
    benchmark::DoNotOptimize(render::LedFonts::TextWidth(font, word));
  }
}
BENCHMARK(BM_TextWidth)->Arg(0)->Arg(15);

void BM_DrawChar(benchmark::State& state) {
  const auto font = static_cast<uint8_t>(state.range(0));
  // range(1) goes to the LedFonts constructor, so the runs pair font 0 with 1 and font 15 with 3.
  const render::LedFonts fonts(static_cast<int>(state.range(1)));
  render::LedFrame frame;
  const render::Coord top = fonts.LineTop(font);
  for (auto _ : state) {
    // An x of -4 puts the start of the character left of column 0 of the frame.
    benchmark::DoNotOptimize(fonts.DrawChar(frame, -4, top, 'W', font));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DrawChar)->Args({0, 1})->Args({15, 3});

void BM_DrawWord(benchmark::State& state) {
  const render::LedFonts fonts(3);
  const std::string word = "Quorel";
  render::LedFrame frame;
  for (auto _ : state) {
    // DrawChar's result is added to x, so each character starts where the previous one ended; the
    // word starts at minus half its width in font 8.
    int x = -(render::LedFonts::TextWidth(8, word) / 2);
    for (char ch : word) x += fonts.DrawChar(frame, static_cast<render::Coord>(x), 9, ch, 8);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DrawWord);

}  // namespace
