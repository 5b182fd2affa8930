#pragma once

#include <string>

#include "game/Skin/SkinSO.h"

namespace Scarrow {

// Unlocked once the record's current level reaches `_levelID`, so completing the level before
// it is enough (the check runs after the level is advanced).
class SkinUnlockByLevelSO : public SkinSO {
 public:
  int LevelID() const { return _levelID; }
  bool IsUnlocked() const override;
  std::string GetHint() const override { return "Unlock at level " + std::to_string(_levelID); }

  static void DescribeFields(engine::FieldList<SkinUnlockByLevelSO>& fields);

 private:
  int _levelID = 0;
};

}  // namespace Scarrow
