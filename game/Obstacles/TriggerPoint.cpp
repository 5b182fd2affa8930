/*
 * Turns the player's entry into a trigger area into one call on the linked obstacle. The contact
 * handler filters, disarms the area and then uses the public firing method, which leaves the
 * collider alone when called from elsewhere.
 */
#include "game/Obstacles/TriggerPoint.h"

#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "game/GameConfigs/GameConfigs.h"

namespace Scarrow {

void TriggerPoint::DescribeFields(engine::FieldList<TriggerPoint>& fields) {
  fields.Field("_obstacle", &TriggerPoint::_obstacle)
      .Field("_collider", &TriggerPoint::_collider)
      .Method("HandlePlayerTriggerPoint", &TriggerPoint::HandlePlayerTriggerPoint);
}

// Replaces a collider linked in the level with the one found on this object.
void TriggerPoint::Start() { _collider = GetComponent<engine::Collider2D>(); }

void TriggerPoint::OnTriggerEnter2D(engine::Collider2D* other) {
  // Filtered before disarming, since another object crossing first would otherwise use up the
  // trigger.
  if (other == nullptr || other->gameObject()->layer() != Layer::PLAYER) return;
  engine::Collider2D* collider = _collider.Get();
  if (collider == nullptr) return;
  // Once per level life: the level is rebuilt from its template to arm it again.
  collider->SetEnabled(false);
  HandlePlayerTriggerPoint();
}

void TriggerPoint::HandlePlayerTriggerPoint() {
  if (Obstacle* obstacle = _obstacle.Get()) obstacle->HandlePlayerTriggerPoint();
}

}  // namespace Scarrow

GRINDLEBY_COMPONENT(Scarrow::TriggerPoint)
