#include "game/Skin/SkinManager.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/resources/ComponentRegistry.h"
#include "game/SaveData/SaveDataManager.h"

namespace Scarrow {

void SkinManager::DescribeFields(engine::FieldList<SkinManager>& fields) {
  fields.Field("_listSkinSO", &SkinManager::_listSkinSO);
}

std::shared_ptr<SkinSO> SkinManager::UsingSkin() const {
  if (_listSkinSO.empty()) return nullptr;
  const int id = SaveDataManager::Instance() ? SaveDataManager::Instance()->GetUserData().UsingSkinID : 0;
  if (id < 0 || id >= static_cast<int>(_listSkinSO.size())) {
    engine::Log::Warning("[SkinManager] Skin " + std::to_string(id) + " is not in the list; using skin 0");
    return _listSkinSO.front();
  }
  return _listSkinSO[id];
}

// Choosing a skin and the new-skin notice are wired here once the skin selection exists.
void SkinManager::Init() {}

bool SkinManager::IsSkinUnlocked(int skinID) const {
  if (SaveDataManager::Instance() == nullptr) return false;
  const std::vector<int>& owned = SaveDataManager::Instance()->GetUserData().OwnedSkinIDs;
  return std::find(owned.begin(), owned.end(), skinID) != owned.end();
}

void SkinManager::CheckNewSkins() {
  if (SaveDataManager::Instance() == nullptr) return;
  std::vector<int>& owned = SaveDataManager::Instance()->GetUserData().OwnedSkinIDs;
  for (const auto& skin : _listSkinSO) {
    if (skin == nullptr || !skin->IsUnlocked()) continue;
    if (std::find(owned.begin(), owned.end(), skin->ID()) != owned.end()) continue;
    owned.push_back(skin->ID());
    _hasNewSkin = true;
  }
}

}  // namespace Scarrow

GRINDLEBY_COMPONENT(Scarrow::SkinManager)
