#include "platform/random.h"

#include <gtest/gtest.h>

#include <array>
#include <set>

namespace {

TEST(Random, SameSeedRepeatsTheSequence) {
  platform::Random generator;
  std::array<uint32_t, 20> first{};
  for (auto& value : first) value = generator.Next();
  // A fresh generator starts as one seeded with 0.
  generator.Seed(0);
  for (const auto value : first) EXPECT_EQ(generator.Next(), value);
}

TEST(Random, SmallModuliSeeEveryResidue) {
  // Effects take the numbers modulo 4 and 16; every residue must come up
  // and no short cycle may appear.
  platform::Random generator;
  generator.Seed(1234);
  std::array<int, 16> counts{};
  for (int i = 0; i < 16000; ++i) ++counts[generator.Next() % 16];
  for (const int count : counts) {
    EXPECT_GT(count, 800);
    EXPECT_LT(count, 1200);
  }
  std::set<uint32_t> distinct;
  for (int i = 0; i < 1000; ++i) distinct.insert(generator.Next());
  EXPECT_GT(distinct.size(), 990u);
}

}  // namespace
