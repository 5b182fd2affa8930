#pragma once

#include <vector>

#include "game/Leaderboard/LeaderboardItemData.h"

namespace Scarrow {

// The leaderboard's ranking: a higher level ranks higher; at the same level the higher death
// count does (the count falls by one per death, so higher means fewer deaths).
class LeaderboardOrder {
 public:
  // Places the player can stand on while outside the list of rivals start after it.
  static constexpr int FIRST_PLACE_OUTSIDE_LIST = 21;

  // True when `a` ranks strictly above `b`.
  static bool RanksAbove(const LeaderboardItemData& a, const LeaderboardItemData& b);
  // Strongest first; rows equal in both keys keep the order they came in.
  static void SortLeaderboard(std::vector<LeaderboardItemData>& leaderboardDatas);
  // True when the player ranks no lower than the last (weakest) row of a sorted list; false for
  // an empty list.
  static bool IsPlayerInTopLeaderboard(const std::vector<LeaderboardItemData>& leaderboardDatas,
                                       const LeaderboardItemData& leaderboardUserData);
  // The place of a player outside the list after climbing `gain` places from `rank`; never
  // above the first place outside the list.
  static int ImprovedRank(int rank, int gain);
};

}  // namespace Scarrow
