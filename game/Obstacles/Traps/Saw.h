#pragma once

#include "engine/resources/FieldList.h"
#include "game/Obstacles/Traps/LethalTrap.h"

namespace Scarrow {

// A saw: touching it kills, as a spike does. Its sprite renderer is set in the level.
class Saw : public LethalTrap {
 public:
  static void DescribeFields(engine::FieldList<Saw>& fields) { fields.Inherit<LethalTrap>(); }
};

}  // namespace Scarrow
