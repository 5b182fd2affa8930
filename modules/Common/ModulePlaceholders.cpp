#include "modules/Common/ModulePlaceholders.h"

#include "engine/log/Log.h"
#include "engine/resources/ComponentRegistry.h"
#include "game/SaveData/SaveDataManager.h"

namespace Ossel {

void SettingManager::ShowUI() { engine::Log::Warning("[SettingManager] The settings screen is not built yet"); }

void SkinSelectionPopupUIManager::ShowUI() {
  engine::Log::Warning("[SkinSelectionPopupUIManager] The skin popup is not built yet");
}

void LeaderboardManager::ShowUI() { engine::Log::Warning("[LeaderboardManager] The leaderboard is not built yet"); }

Scarrow::LeaderboardItemData LeaderboardManager::CreateLeaderboardUserData() {
  Scarrow::LeaderboardItemData row;
  row.Name = "You";
  if (auto* save = Scarrow::SaveDataManager::Instance()) {
    const Scarrow::UserData& user = save->GetUserData();
    row.Rank = user.Rank;
    row.NumberOfDeaths = user.NumberOfDeaths;
    row.CurrentLevel = user.CurrentLevel;
  }
  return row;
}

}  // namespace Ossel

GRINDLEBY_COMPONENT(Ossel::SettingManager)
GRINDLEBY_COMPONENT(Ossel::SkinSelectionPopupUIManager)
GRINDLEBY_COMPONENT(Ossel::LeaderboardManager)
