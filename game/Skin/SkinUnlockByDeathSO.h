#pragma once

#include <string>

#include "game/Skin/SkinSO.h"

namespace Scarrow {

// Unlocked once the death count's absolute value reaches `_numberOfDeaths`. The count starts
// at 5 and falls by one per death, so the hint speaks of a negative count.
class SkinUnlockByDeathSO : public SkinSO {
 public:
  int NumberOfDeaths() const { return _numberOfDeaths; }
  bool IsUnlocked() const override;
  std::string GetHint() const override { return "Unlock at -" + std::to_string(_numberOfDeaths) + " deaths"; }

  static void DescribeFields(engine::FieldList<SkinUnlockByDeathSO>& fields);

 private:
  int _numberOfDeaths = 0;
};

}  // namespace Scarrow
