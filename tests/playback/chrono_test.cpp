#include <gtest/gtest.h>

#include "platform/clock.h"
#include "render/chrono.h"

namespace {

struct ChronoCase {
  uint32_t start;  // clock at construction
  uint32_t later;  // ms the clock moves on
  uint32_t wait;
};

class ChronoTest : public ::testing::TestWithParam<ChronoCase> {};

// Elapsed time is taken modulo 2^32, so the stopwatch works across the
// tick's wrap; waiting moves a fake clock instead of sleeping.
TEST_P(ChronoTest, MeasuresAndWaitsOnTheProcessTick) {
  const auto [start, later, wait] = GetParam();
  platform::FakeClock clock(start);
  const platform::ScopedClock use(clock);
  render::Chrono chrono;
  clock.Advance(later);
  EXPECT_EQ(chrono.Elapsed(), later);
  EXPECT_TRUE(chrono.HasElapsed(later));
  EXPECT_FALSE(chrono.HasElapsed(later + 1));
  EXPECT_EQ(chrono.Wait(wait), wait);
  EXPECT_EQ(chrono.Elapsed(), later + wait);
  chrono.Restart();
  EXPECT_EQ(chrono.Elapsed(), 0u);
  EXPECT_TRUE(chrono.HasElapsed(0));
}

INSTANTIATE_TEST_SUITE_P(Ticks, ChronoTest,
                         ::testing::Values(ChronoCase{0, 0, 0}, ChronoCase{1000, 250, 40},
                                           ChronoCase{0xFFFFFF00u, 0x200, 3000}));

}  // namespace
