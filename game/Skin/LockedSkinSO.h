#pragma once

#include <string>

#include "game/Skin/SkinSO.h"

namespace Scarrow {

// Shown in the list but never unlocked: a skin still to come.
class LockedSkinSO : public SkinSO {
 public:
  bool IsUnlocked() const override { return false; }
  std::string GetHint() const override { return "Coming soon"; }

  static void DescribeFields(engine::FieldList<LockedSkinSO>& fields) { fields.Inherit<SkinSO>(); }
};

}  // namespace Scarrow
