/*
 * Ranks rows by level, then death count, and uses that one comparison for both sorting and the
 * player's entry test.
 */
#include "game/Leaderboard/LeaderboardOrder.h"

#include <algorithm>
#include <cstdint>

namespace Scarrow {

bool LeaderboardOrder::RanksAbove(const LeaderboardItemData& a, const LeaderboardItemData& b) {
  if (a.CurrentLevel != b.CurrentLevel) return a.CurrentLevel > b.CurrentLevel;
  return a.NumberOfDeaths > b.NumberOfDeaths;
}

void LeaderboardOrder::SortLeaderboard(std::vector<LeaderboardItemData>& leaderboardDatas) {
  std::stable_sort(leaderboardDatas.begin(), leaderboardDatas.end(), &RanksAbove);
}

bool LeaderboardOrder::IsPlayerInTopLeaderboard(const std::vector<LeaderboardItemData>& leaderboardDatas,
                                                const LeaderboardItemData& leaderboardUserData) {
  if (leaderboardDatas.empty()) return false;
  // A tie with the last row counts as being in the list.
  return !RanksAbove(leaderboardDatas.back(), leaderboardUserData);
}

int LeaderboardOrder::ImprovedRank(int rank, int gain) {
  // Widened so the subtraction cannot overflow; a negative gain counts as 0. Rank 25 with gain 10
  // gives 15, which is raised to 21.
  const int64_t climbed = static_cast<int64_t>(rank) - std::max(gain, 0);
  return static_cast<int>(std::max<int64_t>(climbed, FIRST_PLACE_OUTSIDE_LIST));
}

}  // namespace Scarrow
