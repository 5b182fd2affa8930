#pragma once

#include "engine/resources/FieldList.h"
#include "game/Obstacles/Traps/LethalTrap.h"

namespace Scarrow {

// Spikes: touching them kills. The sprite renderer is the spike's own, found when created.
class Spike : public LethalTrap {
 public:
  void Awake() override;

  static void DescribeFields(engine::FieldList<Spike>& fields) { fields.Inherit<LethalTrap>(); }
};

}  // namespace Scarrow
