#include "platform/serial_line.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/clock.h"
#include "platform/fake_serial_line.h"

namespace {

using platform::FakeSerialLine;
using platform::ReadDeadlines;

// Bytes that arrive so many milliseconds after the read starts.
struct Arrival {
  uint32_t afterMs;
  std::string bytes;
};

struct ReadCase {
  const char* name;
  std::vector<Arrival> arrivals;
  size_t wanted;
  ReadDeadlines deadlines;
  std::string expected;
  uint32_t elapsedMs;  // on the clock when the read returns
};

// The deadlines run on the clock the read is given: on a fake clock every
// case costs no time, and the moment the read gives up is exact.
TEST(ReadWithDeadlines, EndsAtTheFirstLimitReached) {
  const ReadCase cases[] = {
      {"all there", {{0, "abcd"}}, 4, {30, 0}, "abcd", 0},
      {"nothing comes", {}, 4, {30, 0}, "", 30},
      {"some, then the total runs out", {{0, "ab"}, {50, "cd"}}, 4, {30, 0}, "ab", 30},
      {"a late rest within the total", {{0, "ab"}, {25, "cd"}}, 4, {30, 0}, "abcd", 25},
      {"a gap longer than the interval", {{0, "a"}, {5, "b"}, {30, "c"}}, 3, {0, 10}, "ab", 15},
      {"gaps within the interval", {{0, "a"}, {8, "b"}, {16, "c"}}, 3, {0, 10}, "abc", 16},
      // The interval counts only between bytes, not before the first one.
      {"a slow first byte", {{40, "a"}, {45, "b"}}, 2, {0, 10}, "ab", 45},
      {"no limits", {{100, "a"}, {200, "bc"}}, 3, {0, 0}, "abc", 200},
      {"more than wanted", {{0, "abcdef"}}, 4, {30, 0}, "abcd", 0},
  };
  for (const auto& c : cases) {
    platform::FakeClock clock(5000);
    FakeSerialLine line(clock);
    ASSERT_TRUE(line.Open("/dev/ttyS0", {}, false));
    for (const auto& arrival : c.arrivals) line.Arrive(arrival.bytes, arrival.afterMs);
    std::string got(c.wanted, '\0');
    const size_t count = platform::ReadWithDeadlines(
        line, clock, reinterpret_cast<uint8_t*>(got.data()), c.wanted, c.deadlines);
    got.resize(count);
    EXPECT_EQ(got, c.expected) << c.name;
    EXPECT_EQ(clock.TickCount() - 5000, c.elapsedMs) << c.name;
  }
}

TEST(ReadWithDeadlines, StopsOnALineThatFails) {
  platform::FakeClock clock;
  FakeSerialLine line(clock);
  uint8_t byte = 0;
  EXPECT_EQ(platform::ReadWithDeadlines(line, clock, &byte, 1, {0, 0}), 0u);
  EXPECT_EQ(clock.TickCount(), 0u);
}

TEST(WriteWithDeadline, GivesUpWhenTheDriverTakesNoMoreInTime) {
  struct Case {
    size_t room;
    uint32_t totalMs;
    bool all;
    std::string written;
    uint32_t elapsedMs;
  };
  for (const Case& c : {Case{10, 50, true, "hello", 0}, Case{3, 50, false, "hel", 50},
                        Case{0, 20, false, "", 20}}) {
    platform::FakeClock clock(100);
    FakeSerialLine line(clock);
    ASSERT_TRUE(line.Open("/dev/ttyS0", {}, false));
    line.SetWriteRoom(c.room);
    const std::string text = "hello";
    EXPECT_EQ(
        platform::WriteWithDeadline(line, clock, reinterpret_cast<const uint8_t*>(text.data()),
                                    text.size(), c.totalMs),
        c.all)
        << c.room;
    EXPECT_EQ(line.Written(), c.written) << c.room;
    EXPECT_EQ(clock.TickCount() - 100, c.elapsedMs) << c.room;
  }
}

}  // namespace
