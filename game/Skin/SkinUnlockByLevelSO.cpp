/*
 * Decides from the saved level whether a skin is unlocked, and registers that kind of skin.
 */
#include "game/Skin/SkinUnlockByLevelSO.h"

#include "game/GameConfigs/GameConfigs.h"
#include "game/SaveData/SaveDataManager.h"

namespace Scarrow {

void SkinUnlockByLevelSO::DescribeFields(engine::FieldList<SkinUnlockByLevelSO>& fields) {
  fields.Inherit<SkinSO>().Field("_levelID", &SkinUnlockByLevelSO::_levelID);
}

// Without a save manager the default level is compared instead. With _levelID 5, a record at level
// 4 fails and one at 5 passes.
bool SkinUnlockByLevelSO::IsUnlocked() const {
  SaveDataManager* save = SaveDataManager::Instance();
  const int currentLevel = save ? save->GetUserData().CurrentLevel : GameConfigs::DEFAULT_LEVEL;
  return currentLevel >= _levelID;
}

}  // namespace Scarrow

GRINDLEBY_DATA_ASSET(Scarrow::SkinUnlockByLevelSO)
