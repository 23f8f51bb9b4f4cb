#include "platform/clock.h"

#include <gtest/gtest.h>

namespace {

bool SystemClockInstalled() {
  return dynamic_cast<platform::SystemClock*>(&platform::CurrentClock()) != nullptr;
}

TEST(Clock, SleepOnTheFakeClockAdvancesItWithoutWaiting) {
  platform::FakeClock clock(100);
  platform::ScopedClock use(clock);
  platform::CurrentClock().Sleep(250);
  EXPECT_EQ(platform::TickMs(), 350u);
}

// A guard puts back the clock that was installed before it, not the system
// clock, so a tool's guard inside a test's guard leaves the test's clock.
TEST(Clock, GuardsNestAndRestoreTheClockBeforeThem) {
  platform::FakeClock outer(7);
  platform::FakeClock inner(9);
  {
    platform::ScopedClock useOuter(outer);
    {
      platform::ScopedClock useInner(inner);
      EXPECT_EQ(platform::NowMs(), 9u);
    }
    EXPECT_EQ(platform::NowMs(), 7u);
    EXPECT_EQ(&platform::CurrentClock(), &outer);
  }
  EXPECT_TRUE(SystemClockInstalled());
}

// The players' default clock reads whichever clock is installed at each
// call, including one installed after the player took it.
TEST(Clock, ProcessClockFollowsTheInstalledClock) {
  platform::Clock& process = platform::ProcessClock();
  platform::FakeClock first(1000);
  platform::FakeClock second(5);
  platform::ScopedClock useFirst(first);
  EXPECT_EQ(process.Milliseconds(), 1000u);
  {
    platform::ScopedClock useSecond(second);
    EXPECT_EQ(process.Milliseconds(), 5u);
    process.Sleep(20);
    EXPECT_EQ(second.TickCount(), 25u);
  }
  first.Advance(3);
  EXPECT_EQ(process.TickCount(), 1003u);
  // Installing the following clock itself changes nothing: it would only
  // ask itself.
  {
    platform::ScopedClock loop(process);
    EXPECT_EQ(&platform::CurrentClock(), &first);
    EXPECT_EQ(process.Milliseconds(), 1003u);
  }
  EXPECT_EQ(&platform::CurrentClock(), &first);
}

}  // namespace
