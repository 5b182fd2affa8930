/*
 * Keeps track of which skins the player owns and which one is in use, with both stored in the
 * player record and not here. Skin choices arrive as events and are written to the record if the
 * skin is owned, and UsingSkin later turns the saved id back into an asset. Ids double as
 * positions in the skin list, so the order of that list matters.
 */
#include "game/Skin/SkinManager.h"

#include <algorithm>
#include <string>

#include "engine/diagnostics/EventStream.h"
#include "engine/log/Log.h"
#include "engine/resources/ComponentRegistry.h"
#include "game/Managers/EventManager.h"
#include "game/SaveData/SaveDataManager.h"
#include "game/Skin/LockedSkinSO.h"

namespace Scarrow {
namespace {

bool Contains(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

}  // namespace

void SkinManager::DescribeFields(engine::FieldList<SkinManager>& fields) {
  fields.Field("_listSkinSO", &SkinManager::_listSkinSO);
}

std::shared_ptr<SkinSO> SkinManager::UsingSkin() const {
  if (_listSkinSO.empty()) return nullptr;
  const int id = SaveDataManager::Instance() ? SaveDataManager::Instance()->GetUserData().UsingSkinID : 0;
  // With three skins in the list, a saved id of 3 or -1 falls back to the first entry. The saved
  // id itself is not changed.
  if (id < 0 || id >= static_cast<int>(_listSkinSO.size()) || _listSkinSO[id] == nullptr) {
    engine::Log::Warning("[SkinManager] Skin " + std::to_string(id) + " is not in the list; using skin 0");
    return _listSkinSO.front();
  }
  return _listSkinSO[id];
}

void SkinManager::Init() {
  // UsingSkin indexes the list by id, so a skin with id 2 sitting at position 1 would be chosen as
  // 2 and a different entry returned. This only warns and does not reorder.
  for (size_t i = 0; i < _listSkinSO.size(); ++i) {
    if (_listSkinSO[i] && _listSkinSO[i]->ID() != static_cast<int>(i)) {
      engine::Log::Warning("[SkinManager] " + _listSkinSO[i]->ResourcePath() + " has id " +
                           std::to_string(_listSkinSO[i]->ID()) + " but sits at " + std::to_string(i) + " in the list");
    }
  }
  EventManager* events = EventManager::Instance();
  if (events == nullptr) {
    engine::Log::Error("[SkinManager] No event hub; skin choices will not arrive");
    return;
  }
  // Removed before being added, so that a repeated Init does not leave each handler subscribed
  // twice.
  events->ChooseSkin.Remove(this, &SkinManager::OnChooseSkin);
  events->ResetNewSkinNoti.Remove(this, &SkinManager::OnResetNewSkinNoti);
  events->ChooseSkin.Add(this, &SkinManager::OnChooseSkin);
  events->ResetNewSkinNoti.Add(this, &SkinManager::OnResetNewSkinNoti);
}

void SkinManager::OnDestroy() {
  // The hub may already be gone at shutdown; if not, it must stop calling this object.
  if (EventManager* events = EventManager::Instance()) {
    events->ChooseSkin.Remove(this, &SkinManager::OnChooseSkin);
    events->ResetNewSkinNoti.Remove(this, &SkinManager::OnResetNewSkinNoti);
  }
}

// Looks at the owned list, not at the skin's own condition, so a newly earned skin counts only
// once CheckNewSkins has added it.
bool SkinManager::IsSkinUnlocked(int skinID) const {
  if (SaveDataManager::Instance() == nullptr) return false;
  return Contains(SaveDataManager::Instance()->GetUserData().OwnedSkinIDs, skinID);
}

// Changes the record in memory only; saving is left to the caller. A skin already owned is passed
// over, so it is neither added nor announced again.
void SkinManager::CheckNewSkins() {
  if (SaveDataManager::Instance() == nullptr) return;
  std::vector<int>& owned = SaveDataManager::Instance()->GetUserData().OwnedSkinIDs;
  for (const auto& skin : _listSkinSO) {
    if (skin == nullptr || !skin->IsUnlocked() || Contains(owned, skin->ID())) continue;
    owned.push_back(skin->ID());
    _hasNewSkin = true;
    engine::EventStream::Emit("skin_unlocked", {{"skin", skin->ID()}});
  }
}

void SkinManager::UnlockAllSkins() {
  SaveDataManager* save = SaveDataManager::Instance();
  if (save == nullptr) return;
  std::vector<int>& owned = save->GetUserData().OwnedSkinIDs;
  owned.clear();
  for (const auto& skin : _listSkinSO) {
    // Decided by type and not by IsUnlocked, so skins whose condition is not met are granted as
    // well, while the ones still to come stay out.
    if (skin != nullptr && std::dynamic_pointer_cast<LockedSkinSO>(skin) == nullptr) owned.push_back(skin->ID());
  }
  save->SaveUserData();
  CheckNewSkins();
}

void SkinManager::LockAllSkins() {
  SaveDataManager* save = SaveDataManager::Instance();
  if (save == nullptr) return;
  save->GetUserData().OwnedSkinIDs.clear();
  // Skins whose condition still holds are given back at once, before the save, so the stored list
  // includes them.
  CheckNewSkins();
  save->SaveUserData();
}

void SkinManager::OnChooseSkin(std::shared_ptr<SkinSO> skinSO) {
  SaveDataManager* save = SaveDataManager::Instance();
  // A skin that is not owned is ignored, leaving the current choice in place.
  if (skinSO == nullptr || save == nullptr || !IsSkinUnlocked(skinSO->ID())) return;
  save->GetUserData().UsingSkinID = skinSO->ID();
  save->SaveUserData();
}

}  // namespace Scarrow

GRINDLEBY_COMPONENT(Scarrow::SkinManager)
