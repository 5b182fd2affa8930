#pragma once

#include <string>
#include <vector>

#include "game/Leaderboard/LeaderboardItemData.h"
#include "game/Leaderboard/LeaderboardPresetSO.h"

namespace Scarrow {

// The twenty generated rivals: how they are made and how they move on with each new day.
// Every number comes from RandomExtension's gameplay source, so a seed repeats them.
class LeaderboardRivals {
 public:
  // Twenty rivals, each with a different name drawn from `names`, a level from the preset's
  // lowest to the last level and a falling death count of level × deaths per level. When the
  // names run out the rest are numbered ("Rival 18"), with one log line.
  static std::vector<LeaderboardItemData> Generate(std::vector<std::string> names, const LeaderboardPresetSO& preset);
  // One new day for each rival in list order: it gains levels (never past the last level),
  // then adds its new level × deaths per level to its deaths.
  static void AdvanceDay(std::vector<LeaderboardItemData>& rivals, const LeaderboardPresetSO& preset);
};

}  // namespace Scarrow
