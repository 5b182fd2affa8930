#pragma once

#include <memory>
#include <vector>

#include "engine/resources/FieldList.h"
#include "framework/CustomUtils/SingletonMono.h"
#include "game/Skin/SkinSO.h"

namespace Scarrow {

// Owns the skin list (index = id) and answers which skin is in use. Choosing skins, the
// new-skin notice and the debug unlocks come with the skin selection.
class SkinManager : public CustomUtils::SingletonMono<SkinManager> {
 public:
  const std::vector<std::shared_ptr<SkinSO>>& ListSkinSO() const { return _listSkinSO; }
  // The skin of the record's UsingSkinID; the first skin when the id is out of the list; nullptr for an empty list.
  std::shared_ptr<SkinSO> UsingSkin() const;
  bool HasNewSkin() const { return _hasNewSkin; }

  // Once, from the app's start sequence, after the record is loaded.
  void Init();
  bool IsSkinUnlocked(int skinID) const;
  // Appends the id of every listed skin that has become unlocked and is not owned yet; does not save.
  void CheckNewSkins();

  static void DescribeFields(engine::FieldList<SkinManager>& fields);

 private:
  std::vector<std::shared_ptr<SkinSO>> _listSkinSO;
  bool _hasNewSkin = false;
};

}  // namespace Scarrow
