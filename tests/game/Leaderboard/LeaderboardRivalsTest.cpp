/*
 * Checks how rivals are drawn and how a day moves them on. Every test shares a preset with known
 * ranges and seeds the random generator first, so its draws repeat. Generate yields twenty rows
 * from a name list, and AdvanceDay changes existing rows in place. Deaths are negative multiples
 * of a level, which lets the tests divide them back into the number drawn per level.
 */
#include "game/Leaderboard/LeaderboardRivals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "game/Common/RandomExtension.h"
#include "tests/game/Leaderboard/PresetFile.h"

namespace {

using Scarrow::LeaderboardItemData;
using Scarrow::LeaderboardRivals;
using Scarrow::RandomExtension;

std::vector<std::string> ManyNames(int count) {
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) names.push_back("Name" + std::to_string(i));
  return names;
}

// Narrow ranges of their own for each field, so a field read in the wrong place shows.
class LeaderboardRivalsTest : public ::testing::Test {
 protected:
  std::shared_ptr<Scarrow::LeaderboardPresetSO> preset_ = grindleby::testing::LoadPreset({
      {"_botInitLevelMin", 30},
      {"_botInitDeathMin", 3},
      {"_botInitDeathMax", 5},
      {"_botPassDayLevelMin", 1},
      {"_botPassDayLevelMax", 4},
      {"_botPassDayDeathMin", 7},
      {"_botPassDayDeathMax", 9},
  });
};

TEST_F(LeaderboardRivalsTest, TwentyRivalsWithDifferentListedNamesAndValuesInTheirRanges) {
  RandomExtension::SetSeed(7);
  // More names than rivals, so the draw has to choose among them without repeating one.
  const std::vector<std::string> names = ManyNames(24);
  const std::vector<LeaderboardItemData> rivals = LeaderboardRivals::Generate(names, *preset_);
  ASSERT_EQ(rivals.size(), 20u);
  std::set<std::string> seen;
  std::set<int> levels;
  for (const LeaderboardItemData& rival : rivals) {
    SCOPED_TRACE(rival.Name);
    EXPECT_NE(std::find(names.begin(), names.end(), rival.Name), names.end());
    seen.insert(rival.Name);
    levels.insert(rival.CurrentLevel);
    EXPECT_GE(rival.CurrentLevel, 30);
    // The upper bound is the last level, 41; the preset sets only the minimum.
    EXPECT_LE(rival.CurrentLevel, 41);
    // A rival at level 30 that draws 4 deaths per level holds -120; dividing by the level recovers
    // the 4.
    ASSERT_EQ(rival.NumberOfDeaths % rival.CurrentLevel, 0);
    const int perLevel = -rival.NumberOfDeaths / rival.CurrentLevel;
    EXPECT_GE(perLevel, 3);
    EXPECT_LE(perLevel, 5);
    EXPECT_EQ(rival.Rank, 0);
  }
  EXPECT_EQ(seen.size(), 20u);
  EXPECT_GT(levels.size(), 3u) << "the levels are drawn, not fixed";
}

TEST_F(LeaderboardRivalsTest, ASeedRepeatsTheRivalsAndAnotherSeedChangesThem) {
  auto generate = [this](uint32_t seed) {
    RandomExtension::SetSeed(seed);
    return LeaderboardItemData::ListToJson(LeaderboardRivals::Generate(ManyNames(60), *preset_));
  };
  EXPECT_EQ(generate(11), generate(11));
  EXPECT_NE(generate(11), generate(12));
}

TEST_F(LeaderboardRivalsTest, TooFewNamesAreMadeUpWithNumberedRivals) {
  // The capture must be alive before Generate runs, or the warning would be missed.
  engine::LogCapture log;
  RandomExtension::SetSeed(3);
  const std::vector<LeaderboardItemData> rivals = LeaderboardRivals::Generate({"Ada", "Bo"}, *preset_);
  ASSERT_EQ(rivals.size(), 20u);
  std::set<std::string> names;
  for (const auto& rival : rivals) names.insert(rival.Name);
  EXPECT_EQ(names.size(), 20u);
  // Made-up names carry the place in the list: eighteen are needed here, yet the last is "Rival
  // 20", not "Rival 18".
  EXPECT_TRUE(names.count("Ada") && names.count("Bo") && names.count("Rival 20"));
  EXPECT_EQ(log.Count("\"RandomBotNames\" holds 2 names, fewer than 20"), 1);
}

TEST_F(LeaderboardRivalsTest, ADayMovesEachRivalOnAndNoneGoesPastTheLastLevel) {
  RandomExtension::SetSeed(5);
  std::vector<LeaderboardItemData> rivals = {
      {0, "low", -10, 10}, {0, "near the end", -40, 40}, {0, "at the end", -82, 41}, {0, "extreme", INT_MIN + 5, 41},
  };
  const std::vector<LeaderboardItemData> before = rivals;
  LeaderboardRivals::AdvanceDay(rivals, *preset_);
  ASSERT_EQ(rivals.size(), before.size());
  for (std::size_t i = 0; i < rivals.size(); ++i) {
    SCOPED_TRACE(rivals[i].Name);
    EXPECT_EQ(rivals[i].Name, before[i].Name);
    const int gained = rivals[i].CurrentLevel - before[i].CurrentLevel;
    EXPECT_LE(rivals[i].CurrentLevel, 41);
    // From level 37 the largest gain, 4, lands exactly on 41. Above that the cap can shorten the
    // gain, so its range is not checked.
    if (before[i].CurrentLevel <= 37) {
      EXPECT_GE(gained, 1);
      EXPECT_LE(gained, 4);
    }
    // This row is 5 above INT_MIN, while a day at level 41 costs at least 41 * 7 = 287 deaths. The
    // clamped difference is no multiple of the level, so the checks below are skipped.
    if (rivals[i].Name == "extreme") {
      EXPECT_EQ(rivals[i].NumberOfDeaths, INT_MIN) << "deaths stop at the smallest count instead of wrapping";
      continue;
    }
    const int added = before[i].NumberOfDeaths - rivals[i].NumberOfDeaths;
    // The day's deaths scale with the level after the gain: "low" going from 10 to 12 with a draw
    // of 8 adds 96, from -10 to -106.
    ASSERT_EQ(added % rivals[i].CurrentLevel, 0);
    EXPECT_GE(added / rivals[i].CurrentLevel, 7);
    EXPECT_LE(added / rivals[i].CurrentLevel, 9);
  }
  EXPECT_EQ(rivals[1].CurrentLevel, 41) << "a gain of at least one from level 40 stops at the last level";
  EXPECT_EQ(rivals[2].CurrentLevel, 41);
}

}  // namespace
