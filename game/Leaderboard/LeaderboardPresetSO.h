#pragma once

#include <cstdint>

#include "engine/resources/DataAsset.h"

namespace Scarrow {

// How the leaderboard's rivals are made and move, and how far the player climbs per
// improvement ("Presets/LeaderboardPreset"); every range is drawn with both ends included.
class LeaderboardPresetSO : public engine::DataAsset {
 public:
  int32_t UserInitRankMin() const { return _userInitRankMin; }
  int32_t UserInitRankMax() const { return _userInitRankMax; }
  int32_t UserPassLevelRankMin() const { return _userPassLevelRankMin; }
  int32_t UserPassLevelRankMax() const { return _userPassLevelRankMax; }
  int32_t BotInitLevelMin() const { return _botInitLevelMin; }
  int32_t BotInitDeathMin() const { return _botInitDeathMin; }
  int32_t BotInitDeathMax() const { return _botInitDeathMax; }
  int32_t BotPassDayLevelMin() const { return _botPassDayLevelMin; }
  int32_t BotPassDayLevelMax() const { return _botPassDayLevelMax; }
  int32_t BotPassDayDeathMin() const { return _botPassDayDeathMin; }
  int32_t BotPassDayDeathMax() const { return _botPassDayDeathMax; }

  static void DescribeFields(engine::FieldList<LeaderboardPresetSO>& f);

 private:
  int32_t _userInitRankMin = 150;    // the player's first place
  int32_t _userInitRankMax = 220;
  int32_t _userPassLevelRankMin = 6;  // places gained per improvement
  int32_t _userPassLevelRankMax = 18;
  int32_t _botInitLevelMin = 12;  // a new rival's lowest level; the highest is the last level
  int32_t _botInitDeathMin = 2;   // deaths per level of a new rival
  int32_t _botInitDeathMax = 7;
  int32_t _botPassDayLevelMin = 0;  // levels a rival gains per new day
  int32_t _botPassDayLevelMax = 2;
  int32_t _botPassDayDeathMin = 0;  // deaths per level a rival adds per new day
  int32_t _botPassDayDeathMax = 2;
};

}  // namespace Scarrow
