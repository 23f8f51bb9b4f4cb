// Drawing frames on a QImage: the on-screen sign redraws every LED on each
// playback tick; thumbnails redraw only the LEDs that changed.

#include <benchmark/benchmark.h>

#include "qt/image_files.h"
#include "render/sign_painter.h"

namespace {

constexpr platform::Colour kBlack = platform::MakeColour(0, 0, 0);
constexpr platform::Colour kWhite = platform::MakeColour(255, 255, 255);
constexpr platform::Colour kInner = platform::MakeColour(255, 0, 0);
constexpr platform::Colour kOuter = platform::MakeColour(0, 128, 0);

// Every other LED lit, shifted by `phase`, so consecutive frames differ.
render::LedFrame Checkerboard(int phase) {
  render::LedFrame frame;
  for (int column = 0; column < render::kFrameColumns; ++column) {
    for (int row = 0; row < render::kFrameRows; ++row) {
      frame.Set(column, row, (column + row + phase) % 2 == 0);
    }
  }
  return frame;
}

void BM_ShowFrameOnCanvas(benchmark::State& state) {
  const int model = static_cast<int>(state.range(0));
  constexpr int kSide = 380;
  auto surface = qtseam::MakeImageSurface(kSide, kSide);
  render::SignPainter leds(350, kInner, kOuter, model);
  leds.PaintSign(*surface, kBlack, kWhite);
  const render::LedFrame frames[2] = {Checkerboard(0), Checkerboard(1)};
  int next = 0;
  for (auto _ : state) {
    leds.ShowFrameOnCanvas(frames[next], *surface, kSide, kSide);
    next ^= 1;
  }
  benchmark::DoNotOptimize(surface->PixelAt(kSide / 2, kSide / 2));
}
BENCHMARK(BM_ShowFrameOnCanvas)->Arg(1)->Arg(3)->Unit(benchmark::kMicrosecond);

// Thumbnail at size 80: range(0) 1 alternates two frames (every LED
// changes), 0 shows the same frame again (only read-back).
void BM_ShowFrameThumbnail(benchmark::State& state) {
  const bool changing = state.range(0) != 0;
  constexpr int kSide = 90;
  auto surface = qtseam::MakeImageSurface(kSide, kSide);
  render::SignPainter leds(80, kInner, kOuter, 1);
  leds.PaintSign(*surface, kBlack, kWhite);
  const render::LedFrame frames[2] = {Checkerboard(0), Checkerboard(1)};
  int next = 0;
  for (auto _ : state) {
    leds.ShowFrame(frames[next], *surface);
    if (changing) next ^= 1;
  }
}
BENCHMARK(BM_ShowFrameThumbnail)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
