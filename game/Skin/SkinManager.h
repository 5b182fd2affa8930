#pragma once

#include <memory>
#include <vector>

#include "engine/resources/FieldList.h"
#include "framework/CustomUtils/SingletonMono.h"
#include "game/Skin/SkinSO.h"

namespace Scarrow {

// Owns the skin list (index = id), the choice of skin and the unlocks: the record keeps the
// owned ids in unlock order and the id in use; `HasNewSkin` tells the menus a skin was
// unlocked since the skin popup was last opened.
class SkinManager : public CustomUtils::SingletonMono<SkinManager> {
 public:
  const std::vector<std::shared_ptr<SkinSO>>& ListSkinSO() const { return _listSkinSO; }
  // The skin of the record's UsingSkinID; the first skin when the id is out of the list; nullptr for an empty list.
  std::shared_ptr<SkinSO> UsingSkin() const;
  bool HasNewSkin() const { return _hasNewSkin; }

  // Once, from the app's start sequence, after the record is loaded: listens to the event
  // hub's ChooseSkin and ResetNewSkinNoti until destroyed.
  void Init();
  bool IsSkinUnlocked(int skinID) const;
  // Appends the id of every listed skin that has become unlocked and is not owned yet; does not save.
  void CheckNewSkins();
  // Debug menu: owns every listed skin but the locked ones, saves, then checks.
  void UnlockAllSkins();
  // Debug menu: forgets every owned skin, gives back those whose condition holds, saves; the
  // skin in use is kept.
  void LockAllSkins();

  // An owned skin becomes the one in use and is saved; a skin not owned is ignored.
  void OnChooseSkin(std::shared_ptr<SkinSO> skinSO);
  void OnResetNewSkinNoti() { _hasNewSkin = false; }

  void OnDestroy() override;

  static void DescribeFields(engine::FieldList<SkinManager>& fields);

 private:
  std::vector<std::shared_ptr<SkinSO>> _listSkinSO;
  bool _hasNewSkin = false;
};

}  // namespace Scarrow
