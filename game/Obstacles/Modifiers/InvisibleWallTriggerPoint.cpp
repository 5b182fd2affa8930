/*
 * Keeps an invisible wall's collider disabled from Init until the trigger point fires.
 */
#include "game/Obstacles/Modifiers/InvisibleWallTriggerPoint.h"

#include "engine/resources/ComponentRegistry.h"

namespace Scarrow {

void InvisibleWallTriggerPoint::DescribeFields(engine::FieldList<InvisibleWallTriggerPoint>& f) {
  f.Inherit<InvisibleWall>();
}

void InvisibleWallTriggerPoint::Init() {
  InvisibleWall::Init();
  if (_collider) _collider->SetEnabled(false);
}

// The inherited handler is not called, so firing enables the collider without starting the mover's
// motion.
void InvisibleWallTriggerPoint::HandlePlayerTriggerPoint() {
  if (_collider) _collider->SetEnabled(true);
}

}  // namespace Scarrow

GRINDLEBY_COMPONENT(Scarrow::InvisibleWallTriggerPoint)
