// Several text players at once (the on-screen sign and the text item
// window's thumbnails): each plays as if it were alone.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text_player.h"

namespace {

using texts_test::TextPlayer;

struct Played {
  uint8_t result;
  render::LedFrame frame;
  friend bool operator==(const Played&, const Played&) = default;
};

// One side of a pair: what it plays and when it starts.
struct Side {
  uint16_t code;
  uint8_t font;
  uint8_t speed;
  std::string text;
  uint32_t startsAt;  // ms of the first player's run at which this one starts
};

struct PairCase {
  const char* name;
  Side first;
  Side second;
};

constexpr uint32_t kRunMs = 6000;

// The first side's answers and frames, once a millisecond from its start, with
// the second side (on a clock of its own, running 1000 ms ahead) played on
// the same ticks or not at all.
std::vector<Played> PlayFirst(const PairCase& pair, bool withSecond) {
  TextPlayer first(pair.first.code, 1, pair.first.speed, pair.first.font);
  TextPlayer second(pair.second.code, 1, pair.second.speed, pair.second.font);
  std::vector<Played> played;
  for (uint32_t ms = 0; ms < kRunMs; ++ms) {
    const uint8_t result = first.CallAt(ms, pair.first.text);
    played.push_back({result, first.frame});
    if (withSecond && ms >= pair.second.startsAt) second.CallAt(ms + 1000, pair.second.text);
  }
  return played;
}

class PlayersSideBySideTest : public ::testing::TestWithParam<PairCase> {};

TEST_P(PlayersSideBySideTest, TheFirstPlaysAsIfAlone) {
  const PairCase& pair = GetParam();
  const std::vector<Played> alone = PlayFirst(pair, false);
  const std::vector<Played> beside = PlayFirst(pair, true);
  ASSERT_EQ(beside.size(), alone.size());
  size_t differing = 0;
  size_t firstDifference = 0;
  for (size_t ms = 0; ms < alone.size(); ++ms) {
    if (beside[ms] == alone[ms]) continue;
    if (differing++ == 0) firstDifference = ms;
  }
  EXPECT_EQ(differing, 0u) << "first at " << firstDifference << " ms";
  // The first player moves at all while the second plays.
  size_t drawn = 0;
  for (size_t ms = pair.second.startsAt; ms < alone.size(); ++ms) {
    drawn += alone[ms].result == render::kTextDrawn;
  }
  EXPECT_GT(drawn, 50u);
}

// A second scroller starting mid-line; a second rising or falling word in
// another font starting mid-word; a reveal, a dissolve and a stepping
// movement beside their own kind.
INSTANTIATE_TEST_SUITE_P(
    Pairs, PlayersSideBySideTest,
    ::testing::Values(
        PairCase{"TwoScrollers",
                 {0x40, 0, 1, "The first scroller keeps every letter", 0},
                 {0x40, 0, 2, "A second line", 700}},
        PairCase{"ScrollersInTwoFonts",
                 {0x40, 9, 1, "Wide WWW letters scroll", 0},
                 {0x40, 12, 1, "iii", 350}},
        PairCase{"RisingWordsInTwoFonts",
                 {0x44, 9, 1, "Rising words keep their height", 0},
                 {0x44, 0, 1, "small", 200}},
        PairCase{"FallingBesideRising", {0x45, 14, 1, "Falling words", 0}, {0x44, 0, 2, "up", 150}},
        PairCase{
            "TwoRevealsFromTheCentre", {0x46, 3, 1, "Opening wider", 0}, {0x46, 15, 1, "W", 100}},
        PairCase{"TwoDissolves", {0x48, 0, 1, "Dots", 0}, {0x48, 0, 1, "Other", 50}},
        PairCase{"TwoFlyIns", {0x4C, 1, 1, "Flying letters", 0}, {0x4C, 0, 1, "in", 90}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
