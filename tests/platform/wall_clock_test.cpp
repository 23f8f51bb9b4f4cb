/*
 * Checks that ScopedTimeOfDay makes a wall clock the current time-of-day source for its scope and
 * puts back the previous source when the scope ends.
 */
#include "platform/wall_clock.h"

#include <gtest/gtest.h>

#include "render/time_of_day.h"

namespace {

TEST(WallClock, ScopedSourcesNestAndEachPutsBackTheOneBeforeIt) {
  const platform::FixedWallClock outer({2001, 2, 3, 6, 4, 5, 6});
  const platform::FixedWallClock inner({2024, 12, 8, 0, 15, 4, 5});
  {
    render::ScopedTimeOfDay useOuter(outer);
    {
      render::ScopedTimeOfDay useInner(inner);
      EXPECT_EQ(render::CurrentTimeOfDay().Now().year, 2024);
    }
    EXPECT_EQ(&render::CurrentTimeOfDay(), &outer);
  }
  // With every scope gone, the source is the system clock.
  EXPECT_NE(dynamic_cast<const platform::SystemWallClock*>(&render::CurrentTimeOfDay()), nullptr);
}

}  // namespace
