/*
 * Records a death in the save data, then lets the skins and the ad pacing react to it. The count
 * lives only in the user record, so this class has no state of its own.
 */
#include "game/Managers/DeathCounterManager.h"

#include "engine/diagnostics/EventStream.h"
#include "engine/log/Log.h"
#include "engine/resources/ComponentRegistry.h"
#include "game/Common/CheatSwitches.h"
#include "game/GameConfigs/GameConfigs.h"
#include "game/Managers/AdManager.h"
#include "game/Managers/EventManager.h"
#include "game/SaveData/SaveDataManager.h"
#include "game/Skin/SkinManager.h"

namespace Scarrow {

int DeathCounterManager::NumberOfDeath() const {
  SaveDataManager* save = SaveDataManager::Instance();
  return save ? save->GetUserData().NumberOfDeaths : GameConfigs::DEFAULT_NUMBER_OF_DEATHS;
}

void DeathCounterManager::Increase() {
  SaveDataManager* save = SaveDataManager::Instance();
  if (save == nullptr) {
    engine::Log::Error("[DeathCounterManager] No save-data manager; the death is not counted");
    return;
  }
  UserData& data = save->GetUserData();
  data.NumberOfDeaths -= 1;
  engine::EventStream::Emit("death_counted", {{"deaths", data.NumberOfDeaths}});
  // Runs between the count and the save, so the skin check comes after the new count and its
  // changes to the record are saved too.
  if (SkinManager* skins = SkinManager::Instance()) skins->CheckNewSkins();
  save->SaveUserData();

  AdManager* ads = AdManager::Instance();
  // Level 5 still asks for nothing; level 6 is the first that can.
  if (ads != nullptr && ads->IsReachedConditionShowInterstitialAd() && data.CurrentLevel > 5 &&
      CheatSwitches::IsAdOn) {
    if (EventManager* events = EventManager::Instance()) events->ShowInterstitialAd.Invoke();
  }
}

}  // namespace Scarrow

GRINDLEBY_COMPONENT(Scarrow::DeathCounterManager)
