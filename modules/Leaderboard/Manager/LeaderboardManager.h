#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/resources/FieldList.h"
#include "engine/resources/Template.h"
#include "framework/CustomUtils/SingletonMono.h"
#include "game/Leaderboard/LeaderboardItemData.h"
#include "game/Leaderboard/LeaderboardPresetSO.h"
#include "modules/Leaderboard/UIController/LeaderboardUI.h"

namespace Ossel {

// The local leaderboard: the player ranked against twenty generated rivals that move on once a
// calendar day. It keeps the rivals and the player's place in the save record and shows the
// leaderboard screen.
class LeaderboardManager : public CustomUtils::SingletonMono<LeaderboardManager> {
 public:
  static constexpr std::string_view UI_PATH = "Ossel/LeaderboardUI";

  // What one opening shows: the rows of the list, strongest first, and the player's row,
  // which stands in the list (at `playerPlace`, from 1) or, when it is 0, is pinned below it.
  struct Board {
    std::vector<Scarrow::LeaderboardItemData> rows;
    Scarrow::LeaderboardItemData player;
    int playerPlace = 0;
  };

  const std::shared_ptr<engine::Sprite>& GoldRankSpr() const { return _goldRankSpr; }
  const std::shared_ptr<engine::Sprite>& SilverRankSpr() const { return _silverRankSpr; }
  const std::shared_ptr<engine::Sprite>& BronzeRankSpr() const { return _bronzeRankSpr; }
  const std::shared_ptr<engine::Sprite>& TombGoldSpr() const { return _tombGoldSpr; }
  const std::shared_ptr<engine::Sprite>& TombStoneSpr() const { return _tombStoneSpr; }
  const std::shared_ptr<engine::Sprite>& PlayerBGSpr() const { return _playerBGSpr; }
  // The tuning in use: the template's, or the built-in values when it has none.
  const Scarrow::LeaderboardPresetSO& LeaderboardPresetSO() const;

  // Opens the leaderboard screen over the others and fills it for this opening.
  void ShowUI();
  // The open screen; null while none is.
  LeaderboardUI* OpenUI() const { return _leaderboardUI.Get(); }

  // The player's row ("You" with the record's level and deaths); draws the first place once,
  // when the record has none, and saves it.
  Scarrow::LeaderboardItemData CreateLeaderboardUserData();
  // The twenty rivals: generated and saved on a fresh save, else the stored ones, moved on
  // once when a calendar day has begun since the last time they were.
  std::vector<Scarrow::LeaderboardItemData> CreateLeaderboardBotData();
  // The rows and the player's place for one opening; moves and saves the player's place.
  Board PrepareBoard();

  // One row per entry of `leaderboardItemDatas` in the screen's list, placed 1, 2, … in list
  // order; the row at `playerPlace` (from 1; 0 for none) is the player's.
  void SpawnLeaderboardItems(std::vector<Scarrow::LeaderboardItemData> leaderboardItemDatas, int playerPlace);
  // Releases and destroys the screen.
  void OnCloseButtonClicked();

  static void SortLeaderboard(std::vector<Scarrow::LeaderboardItemData>& leaderboardDatas);
  static bool IsPlayerInTopLeaderboard(const std::vector<Scarrow::LeaderboardItemData>& leaderboardDatas,
                                       const Scarrow::LeaderboardItemData& leaderboardUserData);

  static void DescribeFields(engine::FieldList<LeaderboardManager>& fields);

 protected:
  void OnAwake() override;

 private:
  std::vector<Scarrow::LeaderboardItemData> GenerateRivals();

  std::shared_ptr<engine::Sprite> _goldRankSpr;
  std::shared_ptr<engine::Sprite> _silverRankSpr;
  std::shared_ptr<engine::Sprite> _bronzeRankSpr;
  std::shared_ptr<engine::Sprite> _tombGoldSpr;
  std::shared_ptr<engine::Sprite> _tombStoneSpr;
  std::shared_ptr<engine::Sprite> _playerBGSpr;
  std::shared_ptr<engine::Template> _leaderBoardItemPrefab;
  std::shared_ptr<Scarrow::LeaderboardPresetSO> _leaderboardPresetSO;
  engine::Ref<LeaderboardUI> _leaderboardUI;
  bool _isNewDay = false;
};

}  // namespace Ossel
