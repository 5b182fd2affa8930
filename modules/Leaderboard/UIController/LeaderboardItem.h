#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/resources/FieldList.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Leaderboard/LeaderboardItemData.h"

namespace Scarrow {

// One row of the leaderboard: place, tomb, name, death count and level, with a gold, silver or
// bronze badge for the first three places. The pictures are the leaderboard module's.
class LeaderboardItem : public engine::Component {
 public:
  // The places whose rows get the golden tomb.
  static constexpr int GOLD_TOMB_PLACES = 10;

  // Shows `leaderboardItemData` at its `Rank`; the player's row gets its own background, other
  // rows show theirs on odd places only, as stripes.
  void SetData(const LeaderboardItemData& leaderboardItemData, bool isPlayer);

  static void DescribeFields(engine::FieldList<LeaderboardItem>& fields);

 private:
  engine::Ref<engine::Image> _bg;
  engine::Ref<engine::Image> _rankBG;
  engine::Ref<engine::Image> _tombImg;
  engine::Ref<engine::Text> _rankTMP;
  engine::Ref<engine::Text> _name;
  engine::Ref<engine::Text> _numberOfDeathsTMP;
  engine::Ref<engine::Text> _currentLevelTMP;
};

}  // namespace Scarrow
