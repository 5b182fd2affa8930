#pragma once

#include "engine/resources/FieldList.h"
#include "game/Obstacles/Modifiers/InvisibleWall.h"

namespace Scarrow {

// An invisible wall that cannot be touched until a trigger point fires it: then it turns
// solid where it stands, still hidden until bumped into. It never moves.
class InvisibleWallTriggerPoint : public InvisibleWall {
 public:
  // As the invisible wall, with its collider switched off.
  void Init() override;
  // Switches the collider on.
  void HandlePlayerTriggerPoint() override;

  static void DescribeFields(engine::FieldList<InvisibleWallTriggerPoint>& f);
};

}  // namespace Scarrow
