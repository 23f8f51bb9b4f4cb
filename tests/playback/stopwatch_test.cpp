#include <gtest/gtest.h>

#include "platform/clock.h"
#include "render/stopwatch.h"

namespace {

struct StopwatchCase {
  uint32_t start;  // clock at construction
  uint32_t later;  // ms the clock moves on
  uint32_t wait;
};

class StopwatchTest : public ::testing::TestWithParam<StopwatchCase> {};

// Elapsed time is taken modulo 2^32, so the stopwatch works across the
// tick's wrap; waiting moves a fake clock instead of sleeping.
TEST_P(StopwatchTest, MeasuresAndWaitsOnTheProcessTick) {
  const auto [start, later, wait] = GetParam();
  platform::FakeClock clock(start);
  const platform::ScopedClock use(clock);
  render::Stopwatch stopwatch;
  clock.Advance(later);
  EXPECT_EQ(stopwatch.Elapsed(), later);
  EXPECT_TRUE(stopwatch.HasElapsed(later));
  EXPECT_FALSE(stopwatch.HasElapsed(later + 1));
  EXPECT_EQ(stopwatch.Wait(wait), wait);
  EXPECT_EQ(stopwatch.Elapsed(), later + wait);
  stopwatch.Restart();
  EXPECT_EQ(stopwatch.Elapsed(), 0u);
  EXPECT_TRUE(stopwatch.HasElapsed(0));
}

INSTANTIATE_TEST_SUITE_P(Ticks, StopwatchTest,
                         ::testing::Values(StopwatchCase{0, 0, 0}, StopwatchCase{1000, 250, 40},
                                           StopwatchCase{0xFFFFFF00u, 0x200, 3000}));

}  // namespace
