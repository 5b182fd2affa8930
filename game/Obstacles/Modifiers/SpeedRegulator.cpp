/*
 * Hands a new top speed to a character that enters the trigger, then destroys its own object.
 * Start and OnDestroy bracket the time in which the sprite follows the show-traps switch.
 */
#include "game/Obstacles/Modifiers/SpeedRegulator.h"

#include "engine/resources/ComponentRegistry.h"
#include "game/Obstacles/Modifiers/TouchingCharacter.h"

namespace Scarrow {

void SpeedRegulator::DescribeFields(engine::FieldList<SpeedRegulator>& f) {
  f.Field("_sprRenderer", &SpeedRegulator::_sprRenderer)
      .Field("_maxSpeed", &SpeedRegulator::_maxSpeed)
      .Field("_originalSortingOrder", &SpeedRegulator::_originalSortingOrder);
}

void SpeedRegulator::Start() {
  // Captured before OnShowTraps can raise the sprite, so switching the highlight off restores the
  // level's own order.
  if (_sprRenderer) _originalSortingOrder = _sprRenderer->sortingOrder();
  OnShowTraps();
  _highlight.Follow(this, &SpeedRegulator::OnShowTraps);
}

void SpeedRegulator::OnDestroy() { _highlight.Leave(); }

void SpeedRegulator::OnShowTraps() {
  SortingOrderHighlight::ApplySortingOrder(_sprRenderer.Get(), _originalSortingOrder);
}

void SpeedRegulator::OnTriggerEnter2D(engine::Collider2D* other) {
  Character* character = TouchingCharacter(other->gameObject());
  if (character == nullptr) return;
  character->ChangeMaxSpeedMovement(_maxSpeed);
  engine::Destroy(gameObject());
}

}  // namespace Scarrow

GRINDLEBY_COMPONENT(Scarrow::SpeedRegulator)
