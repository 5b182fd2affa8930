/*
 * A skin with no unlock condition: it adds no fields to the shared ones, reads no saved state and
 * gives an empty hint.
 */
#pragma once

#include <string>

#include "game/Skin/SkinSO.h"

namespace Scarrow {

// Unlocked from the first launch.
class SkinUnlockAtBeginningSO : public SkinSO {
 public:
  bool IsUnlocked() const override { return true; }
  std::string GetHint() const override { return std::string(); }

  static void DescribeFields(engine::FieldList<SkinUnlockAtBeginningSO>& fields) { fields.Inherit<SkinSO>(); }
};

}  // namespace Scarrow
