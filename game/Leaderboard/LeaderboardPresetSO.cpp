/*
 * Binds the leaderboard's tuning values to their field names and registers the class as a data
 * asset. Bounds are stored as given, with no check that a minimum lies below its maximum.
 */
#include "game/Leaderboard/LeaderboardPresetSO.h"

namespace Scarrow {

void LeaderboardPresetSO::DescribeFields(engine::FieldList<LeaderboardPresetSO>& f) {
  // For the rivals' ranges a reversed pair does no harm, since LeaderboardRivals draws through
  // RandomExtension, which swaps the bounds.
  f.Field("_userInitRankMin", &LeaderboardPresetSO::_userInitRankMin)
      .Field("_userInitRankMax", &LeaderboardPresetSO::_userInitRankMax)
      .Field("_userPassLevelRankMin", &LeaderboardPresetSO::_userPassLevelRankMin)
      .Field("_userPassLevelRankMax", &LeaderboardPresetSO::_userPassLevelRankMax)
      .Field("_botInitLevelMin", &LeaderboardPresetSO::_botInitLevelMin)
      .Field("_botInitDeathMin", &LeaderboardPresetSO::_botInitDeathMin)
      .Field("_botInitDeathMax", &LeaderboardPresetSO::_botInitDeathMax)
      .Field("_botPassDayLevelMin", &LeaderboardPresetSO::_botPassDayLevelMin)
      .Field("_botPassDayLevelMax", &LeaderboardPresetSO::_botPassDayLevelMax)
      .Field("_botPassDayDeathMin", &LeaderboardPresetSO::_botPassDayDeathMin)
      .Field("_botPassDayDeathMax", &LeaderboardPresetSO::_botPassDayDeathMax);
}

}  // namespace Scarrow

GRINDLEBY_DATA_ASSET(Scarrow::LeaderboardPresetSO)
