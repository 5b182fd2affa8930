/*
 * Decides from the death count whether a skin is unlocked, and registers that kind of skin as an
 * asset type.
 */
#include "game/Skin/SkinUnlockByDeathSO.h"

#include <cstdlib>

#include "game/GameConfigs/GameConfigs.h"
#include "game/Managers/DeathCounterManager.h"
#include "game/SaveData/SaveDataManager.h"

namespace Scarrow {

void SkinUnlockByDeathSO::DescribeFields(engine::FieldList<SkinUnlockByDeathSO>& fields) {
  fields.Inherit<SkinSO>().Field("_numberOfDeaths", &SkinUnlockByDeathSO::_numberOfDeaths);
}

// The live counter comes first, then the saved record, then the default. With a threshold of 10, a
// count of -10 gives 10 >= 10 and unlocks.
bool SkinUnlockByDeathSO::IsUnlocked() const {
  int count = GameConfigs::DEFAULT_NUMBER_OF_DEATHS;
  if (DeathCounterManager* counter = DeathCounterManager::Instance()) {
    count = counter->NumberOfDeath();
  } else if (SaveDataManager* save = SaveDataManager::Instance()) {
    count = save->GetUserData().NumberOfDeaths;
  }
  return std::abs(count) >= _numberOfDeaths;
}

}  // namespace Scarrow

GRINDLEBY_DATA_ASSET(Scarrow::SkinUnlockByDeathSO)
