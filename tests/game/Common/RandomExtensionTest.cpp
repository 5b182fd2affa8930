/*
 * Checks the bounds of the inclusive random range and that seeded gameplay draws are independent
 * of cosmetic ones.
 */
#include "game/Common/RandomExtension.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

using Scarrow::RandomExtension;

TEST(RandomExtension, RangeIncludesBothEndsAndNothingElse) {
  RandomExtension::SetSeed(1);
  std::set<int> seen;
  // With five possible values, 400 draws all but surely hit each one, and the fixed seed keeps the
  // outcome repeatable.
  for (int i = 0; i < 400; ++i) seen.insert(RandomExtension::RandomRangeIncludeMax(-2, 2));
  EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
  EXPECT_EQ(RandomExtension::RandomRangeIncludeMax(7, 7), 7);
  // Reversed bounds are accepted and still give a value from 1 to 3.
  const int swapped = RandomExtension::RandomRangeIncludeMax(3, 1);
  EXPECT_TRUE(swapped >= 1 && swapped <= 3);
}

TEST(RandomExtension, ASeedRepeatsTheGameplaySequenceWhateverEffectsDraw) {
  auto draw = [](bool drawCosmetic) {
    RandomExtension::SetSeed(42);
    std::vector<int> values;
    for (int i = 0; i < 8; ++i) {
      // Drawn between gameplay values, so a shared generator would shift the sequence.
      if (drawCosmetic) RandomExtension::CosmeticRangeIncludeMax(0, 1000);
      values.push_back(RandomExtension::RandomRangeIncludeMax(0, 1000000));
    }
    return values;
  };
  const std::vector<int> quiet = draw(false);
  EXPECT_EQ(draw(true), quiet);
  RandomExtension::SetSeed(43);
  EXPECT_NE(RandomExtension::RandomRangeIncludeMax(0, 1000000), quiet.front());
}

}  // namespace
