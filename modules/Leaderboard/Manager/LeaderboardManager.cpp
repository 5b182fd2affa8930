/*
 * Builds and shows the leaderboard from the save record. ShowUI obtains the screen, has
 * PrepareBoard work out the rows and the player's place, then spawns one row object per entry.
 * PrepareBoard loads or generates the rivals first, because that step sets _isNewDay, which may
 * improve the player's place afterwards. The save record carries the rivals, the player's rank and
 * the date of the last daily move between openings. Without a save manager a board is still
 * produced, but it is not kept.
 */
#include "modules/Leaderboard/Manager/LeaderboardManager.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/time/WallClock.h"
#include "framework/Common/UI/UIManager.h"
#include "framework/Common/Utils/CultureDateTime.h"
#include "game/Common/DayPassChecker.h"
#include "game/Common/RandomExtension.h"
#include "game/GameConfigs/GameConfigs.h"
#include "game/Leaderboard/LeaderboardOrder.h"
#include "game/Leaderboard/LeaderboardRivals.h"
#include "game/Leaderboard/RivalNames.h"
#include "game/SaveData/SaveDataManager.h"
#include "modules/Common/AppManager.h"
#include "modules/Leaderboard/UIController/LeaderboardItem.h"

namespace Ossel {
namespace {

using Scarrow::LeaderboardItemData;
using Scarrow::LeaderboardOrder;
using Scarrow::SaveDataManager;

constexpr std::string_view kTag = "[LeaderboardManager]";
constexpr std::string_view kPlayerName = "You";

// The current UTC date as text. It is stored in LastOpenedGameDate and later handed to
// DayPassChecker, so the format has to stay one that the checker can read.
std::string Today() {
  return Plenth::Common::Utils::CultureDateTime::FormatGeneral(engine::WallClock::UtcNow());
}

// Logs when the manager is missing and returns null; callers then carry on without storing
// anything.
SaveDataManager* SaveData() {
  SaveDataManager* save = SaveDataManager::Instance();
  if (save == nullptr) engine::Log::Error(std::string(kTag) + " There is no SaveDataManager; nothing is kept");
  return save;
}

}  // namespace

// The strings are the names these members are known by outside the class, so renaming one cuts the
// link for data that uses the old name.
void LeaderboardManager::DescribeFields(engine::FieldList<LeaderboardManager>& fields) {
  fields.Field("_goldRankSpr", &LeaderboardManager::_goldRankSpr)
      .Field("_silverRankSpr", &LeaderboardManager::_silverRankSpr)
      .Field("_bronzeRankSpr", &LeaderboardManager::_bronzeRankSpr)
      .Field("_tombGoldSpr", &LeaderboardManager::_tombGoldSpr)
      .Field("_tombStoneSpr", &LeaderboardManager::_tombStoneSpr)
      .Field("_playerBGSpr", &LeaderboardManager::_playerBGSpr)
      .Field("_leaderBoardItemPrefab", &LeaderboardManager::_leaderBoardItemPrefab)
      .Field("_leaderboardPresetSO", &LeaderboardManager::_leaderboardPresetSO);
}

void LeaderboardManager::OnAwake() {
  if (_leaderboardPresetSO == nullptr) {
    engine::Log::Warning(std::string(kTag) + " No _leaderboardPresetSO is set; the built-in tuning is used");
  }
}

// The fallback is a function-local static, so the returned reference stays valid after the call
// and the callers need no null check.
const Scarrow::LeaderboardPresetSO& LeaderboardManager::LeaderboardPresetSO() const {
  static const Scarrow::LeaderboardPresetSO kBuiltIn;
  return _leaderboardPresetSO ? *_leaderboardPresetSO : kBuiltIn;
}

LeaderboardItemData LeaderboardManager::CreateLeaderboardUserData() {
  LeaderboardItemData row;
  row.Name = kPlayerName;
  SaveDataManager* save = SaveData();
  if (save == nullptr) return row;
  Scarrow::UserData& user = save->GetUserData();
  // Rank 0 marks a player who has not been placed yet. The drawn place is saved at once, so later
  // openings start from it instead of drawing again.
  if (user.Rank == 0) {
    const auto& preset = LeaderboardPresetSO();
    user.Rank = Scarrow::RandomExtension::RandomRangeIncludeMax(preset.UserInitRankMin(), preset.UserInitRankMax());
    save->SaveUserData();
  }
  row.Rank = user.Rank;
  row.NumberOfDeaths = user.NumberOfDeaths;
  row.CurrentLevel = user.CurrentLevel;
  return row;
}

// Makes a new set of rivals and stores it when there is a save manager. Without one the set lives
// for this opening and the next opening generates another.
std::vector<LeaderboardItemData> LeaderboardManager::GenerateRivals() {
  std::vector<LeaderboardItemData> rivals =
      Scarrow::LeaderboardRivals::Generate(Scarrow::RivalNames::Load(), LeaderboardPresetSO());
  if (SaveDataManager* save = SaveData()) {
    // Dated today, so that they first move on tomorrow whenever the record was started.
    save->GetUserData().LastOpenedGameDate = Today();
    save->SaveUserData();
    save->SaveLeaderboardBotData(rivals);
  }
  return rivals;
}

std::vector<LeaderboardItemData> LeaderboardManager::CreateLeaderboardBotData() {
  SaveDataManager* save = SaveData();
  if (save == nullptr) return GenerateRivals();
  std::vector<LeaderboardItemData> rivals = save->LoadLeaderboardBotData();
  // An empty list is treated as a fresh save and replaced silently, while a list of the wrong
  // length is logged before it is replaced.
  if (rivals.empty()) return GenerateRivals();
  if (rivals.size() != static_cast<std::size_t>(Scarrow::GameConfigs::AMOUNT_LEADERBOARD_SLOT)) {
    engine::Log::Error(std::string(kTag) + " The stored rivals number " + std::to_string(rivals.size()) +
                       ", not " + std::to_string(Scarrow::GameConfigs::AMOUNT_LEADERBOARD_SLOT) +
                       "; new rivals are made");
    return GenerateRivals();
  }
  Scarrow::UserData& user = save->GetUserData();
  // The rivals move one step however many days have passed. The new date is stored along with
  // them, so a second opening on the same day does not move them again. _isNewDay tells
  // PrepareBoard that the player may move up too; newly generated rivals do not set it.
  if (Scarrow::DayPassChecker::IsNewDay(user.LastOpenedGameDate)) {
    Scarrow::LeaderboardRivals::AdvanceDay(rivals, LeaderboardPresetSO());
    user.LastOpenedGameDate = Today();
    save->SaveUserData();
    save->SaveLeaderboardBotData(rivals);
    _isNewDay = true;
  }
  return rivals;
}

LeaderboardManager::Board LeaderboardManager::PrepareBoard() {
  Board board;
  // The rivals come before the player's own row since loading them may set _isNewDay. Sorting has
  // to precede the branch below, which drops the last row as the weakest and runs a binary search.
  board.rows = CreateLeaderboardBotData();
  board.player = CreateLeaderboardUserData();
  SortLeaderboard(board.rows);
  SaveDataManager* save = SaveData();
  if (IsPlayerInTopLeaderboard(board.rows, board.player)) {
    // The weakest rival steps aside for this showing only; the stored rivals stay twenty. The
    // player goes below the rivals it only equals.
    board.rows.pop_back();
    // upper_bound finds the first rival the player ranks above. If that is index 4, the player
    // takes place 5 and that rival moves down to 6. The place is computed before the insert, which
    // invalidates the iterator.
    const auto at = std::upper_bound(board.rows.begin(), board.rows.end(), board.player, &LeaderboardOrder::RanksAbove);
    board.playerPlace = static_cast<int>(at - board.rows.begin()) + 1;
    board.rows.insert(at, board.player);
    board.player.Rank = board.playerPlace;
  } else {
    int rank = board.player.Rank;
    // A passed level and a new day earn one gain between them, not two. Clearing the flag means
    // that a passed level is not rewarded again at the next opening.
    if (save != nullptr && (save->GetUserData().HasPassedALevel || _isNewDay)) {
      const auto& preset = LeaderboardPresetSO();
      const int gain =
          Scarrow::RandomExtension::RandomRangeIncludeMax(preset.UserPassLevelRankMin(), preset.UserPassLevelRankMax());
      rank = LeaderboardOrder::ImprovedRank(rank, gain);
      save->GetUserData().HasPassedALevel = false;
    }
    // Runs with a gain of 0 even when nothing was earned, so a place stored from this branch has
    // been through ImprovedRank at least once.
    board.player.Rank = LeaderboardOrder::ImprovedRank(rank, 0);
  }
  // Stores the new place from either branch, together with the cleared HasPassedALevel flag.
  if (save != nullptr) {
    save->GetUserData().Rank = board.player.Rank;
    save->SaveUserData();
  }
  // The flag lives in memory across openings; left set, it would earn the player another gain the
  // next time the screen is shown today.
  _isNewDay = false;
  return board;
}

void LeaderboardManager::ShowUI() {
  LeaderboardUI* ui = AppManager::ShowSafeOverlayUI<LeaderboardUI>(UI_PATH, false);
  if (ui == nullptr) return;
  // The close handler is added just when the screen differs from the one already held, so showing
  // an open screen again does not subscribe twice.
  if (ui != _leaderboardUI.Get()) {
    _leaderboardUI = ui;
    ui->OnCloseClicked.Add(this, &LeaderboardManager::OnCloseButtonClicked);
  } else if (engine::RectTransform* content = ui->ScrollviewContent()) {
    // Shown again while open: this opening's rows replace the last one's.
    for (engine::Transform* row : content->children()) engine::Destroy(row->gameObject());
  }
  Board board = PrepareBoard();
  // Place 0 means the player is not among the rows, so the pinned row is shown and filled instead.
  const bool pinned = board.playerPlace == 0;
  ui->ToggleLeaderboardPlayer(pinned);
  if (pinned) ui->SetLeaderboardUserData(board.player);
  SpawnLeaderboardItems(std::move(board.rows), board.playerPlace);
}

// Takes the rows by value because each entry's Rank is overwritten with its position in the list.
// Places start at 1, so a playerPlace of 0 matches no row.
void LeaderboardManager::SpawnLeaderboardItems(std::vector<LeaderboardItemData> leaderboardItemDatas,
                                               int playerPlace) {
  LeaderboardUI* ui = _leaderboardUI.Get();
  if (ui == nullptr || ui->ScrollviewContent() == nullptr) return;
  if (_leaderBoardItemPrefab == nullptr) {
    engine::Log::Error(std::string(kTag) + " No _leaderBoardItemPrefab is set; the list stays empty");
    return;
  }
  for (std::size_t i = 0; i < leaderboardItemDatas.size(); ++i) {
    engine::GameObject* row = engine::Instantiate(*_leaderBoardItemPrefab, ui->ScrollviewContent());
    if (row == nullptr) return;
    const int place = static_cast<int>(i) + 1;
    row->SetName("Row_" + std::to_string(place));
    // Rows stack downwards from the top of the content, each as tall as the template's.
    if (auto* rect = dynamic_cast<engine::RectTransform*>(row->transform())) {
      // With a row height of 100, the first row sits at y 0 and the third at -200; x stays as the
      // template has it.
      rect->SetAnchoredPosition({rect->anchoredPosition().x, -static_cast<float>(i) * rect->sizeDelta().y});
    }
    LeaderboardItemData& data = leaderboardItemDatas[i];
    data.Rank = place;
    if (auto* item = row->GetComponent<Scarrow::LeaderboardItem>()) item->SetData(data, place == playerPlace);
  }
}

void LeaderboardManager::OnCloseButtonClicked() {
  LeaderboardUI* ui = _leaderboardUI.Get();
  // Forgetting the screen first makes OpenUI return null from here on, and the next ShowUI treats
  // whatever screen it gets as new and subscribes to it.
  _leaderboardUI = nullptr;
  if (ui == nullptr) return;
  ui->OnCloseClicked.Remove(this, &LeaderboardManager::OnCloseButtonClicked);
  if (auto* screens = Plenth::Common::UI::UIManager::Instance()) screens->ReleaseUI(ui, /*destroy=*/true);
}

// PrepareBoard's binary search relies on this order agreeing with LeaderboardOrder::RanksAbove, so
// the two have to change together.
void LeaderboardManager::SortLeaderboard(std::vector<LeaderboardItemData>& leaderboardDatas) {
  LeaderboardOrder::SortLeaderboard(leaderboardDatas);
}

bool LeaderboardManager::IsPlayerInTopLeaderboard(const std::vector<LeaderboardItemData>& leaderboardDatas,
                                                  const LeaderboardItemData& leaderboardUserData) {
  return LeaderboardOrder::IsPlayerInTopLeaderboard(leaderboardDatas, leaderboardUserData);
}

}  // namespace Ossel

GRINDLEBY_COMPONENT(Ossel::LeaderboardManager)
