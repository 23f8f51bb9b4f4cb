#include "platform/clock.h"

#include <gtest/gtest.h>

namespace {

TEST(Clock, FakeClockWrapsAndDifferencesStayModular) {
  platform::FakeClock clock(0xFFFFFFF0u);
  platform::ScopedClock use(clock);
  const uint32_t start = platform::NowMs();
  clock.Advance(0x20);
  EXPECT_EQ(platform::NowMs(), 0x10u);
  EXPECT_EQ(static_cast<uint32_t>(platform::NowMs() - start), 0x20u);
}

TEST(Clock, SleepOnTheFakeClockAdvancesItWithoutWaiting) {
  platform::FakeClock clock(100);
  platform::ScopedClock use(clock);
  platform::CurrentClock().Sleep(250);
  EXPECT_EQ(platform::TickMs(), 350u);
}

TEST(Clock, SystemClockIsBackAfterTheGuard) {
  {
    platform::FakeClock clock(7);
    platform::ScopedClock use(clock);
    EXPECT_EQ(platform::NowMs(), 7u);
  }
  EXPECT_NE(dynamic_cast<platform::SystemClock*>(&platform::CurrentClock()), nullptr);
}

}  // namespace
