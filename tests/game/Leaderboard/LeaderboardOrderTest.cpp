/*
 * Checks the ranking rules on small hand-made rows: the sort order, whether the player enters the
 * list, and the rank shown after a climb. Deaths are stored as negative numbers, so the
 * numerically higher count is the better one. The sort and the entry check must agree on this,
 * since the entry check expects a list that is already sorted.
 */
#include "game/Leaderboard/LeaderboardOrder.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

using Scarrow::LeaderboardItemData;
using Scarrow::LeaderboardOrder;

// Takes level before deaths, the reverse of the struct's field order; the leading 0 is the rank.
LeaderboardItemData Row(std::string name, int level, int deaths) { return {0, std::move(name), deaths, level}; }

std::vector<std::string> Names(const std::vector<LeaderboardItemData>& rows) {
  std::vector<std::string> names;
  for (const auto& row : rows) names.push_back(row.Name);
  return names;
}

TEST(LeaderboardOrder, LevelFirstThenTheHigherDeathCount) {
  // Three rows share level 20, and -2 beats -40, which beats -400. Level 41 still leads with -900.
  std::vector<LeaderboardItemData> rows = {
      Row("low", 3, 5),          Row("many deaths", 20, -400), Row("few deaths", 20, -2),
      Row("top", 41, -900),      Row("tie a", 12, -30),        Row("mid", 12, 4),
      Row("tie b", 12, -30),     Row("negative", 20, -40),
  };
  LeaderboardOrder::SortLeaderboard(rows);
  // Equal rows keep the order they came in.
  EXPECT_EQ(Names(rows), (std::vector<std::string>{"top", "few deaths", "negative", "many deaths", "mid", "tie a",
                                                   "tie b", "low"}));
  // Equal rows must not rank above each other in either direction, as a sort comparator has to be
  // a strict ordering.
  EXPECT_FALSE(LeaderboardOrder::RanksAbove(Row("a", 5, -1), Row("b", 5, -1)));
}

TEST(LeaderboardOrder, ThePlayerJoinsWhenNotBelowTheWeakestRival) {
  struct Case {
    const char* what;
    LeaderboardItemData player;
    bool joins;
  };
  // The weakest rival is last, and the player is measured against that row: at level 14, -40 ties
  // and joins, while -41 does not.
  const std::vector<LeaderboardItemData> sorted = {Row("strong", 30, -100), Row("weakest", 14, -40)};
  const std::vector<Case> cases = {
      {"equal in both", Row("You", 14, -40), true},
      {"same level, fewer deaths", Row("You", 14, -39), true},
      {"same level, more deaths", Row("You", 14, -41), false},
      {"a level higher with far more deaths", Row("You", 15, -900), true},
      {"a level lower with far fewer deaths", Row("You", 13, 5), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(LeaderboardOrder::IsPlayerInTopLeaderboard(sorted, c.player), c.joins);
  }
  // With no rival to compare against, even the top level does not join.
  EXPECT_FALSE(LeaderboardOrder::IsPlayerInTopLeaderboard({}, Row("You", 41, 5)));
}

TEST(LeaderboardOrder, AnImprovedRankStaysOutsideTheList) {
  struct Case {
    int rank, gain, expected;
  };
  // The result never drops below 21, the first place after the twenty listed. The INT_MIN row
  // would overflow if the gain were subtracted before checking.
  const std::vector<Case> cases = {
      {200, 15, 185},  // an ordinary climb
      {36, 15, 21},    // lands on the first place outside the list
      {30, 30, 21},    // would reach 0, which means "never drawn"
      {25, 40, 21},    // would go below 0
      {21, 0, 21},     // no gain
      {10, 0, 21},     // a place inside the list from an earlier showing
      {100, -5, 100},  // a negative gain never pushes the player down
      {INT_MIN, 1, 21},
      {INT_MAX, INT_MAX, 21},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.rank) + " - " + std::to_string(c.gain));
    EXPECT_EQ(LeaderboardOrder::ImprovedRank(c.rank, c.gain), c.expected);
  }
}

}  // namespace
