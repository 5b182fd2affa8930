/*
 * Turns a trigger area into a visible solid wall when the character's vertical speed matches the
 * configured side. Awake finds the collider and sprite that the later methods use, and Start hides
 * the sprite and joins the show-traps highlight. The collider's isTrigger flag is the state:
 * OnTriggerEnter2D clears it once, and nothing here sets it again.
 */
#include "game/Obstacles/Modifiers/InvisibleWallWithDirection.h"

#include "engine/physics/Rigidbody2D.h"
#include "engine/resources/ComponentRegistry.h"
#include "game/Character/Character.h"
#include "game/Managers/CharacterManager.h"

namespace Scarrow {
namespace {

// The character's vertical speed; 0 when there is no character to read.
float CharacterVelocityY() {
  CharacterManager* characters = CharacterManager::Instance();
  Character* character = characters ? characters->GetCharacter() : nullptr;
  engine::Rigidbody2D* body = character ? character->Body() : nullptr;
  // A speed of 0 matches neither side, so with no character the wall stays passable.
  return body ? body->velocity().y : 0.0f;
}

}  // namespace

void InvisibleWallWithDirection::DescribeFields(engine::FieldList<InvisibleWallWithDirection>& f) {
  f.Field("_triggerDirection", &InvisibleWallWithDirection::_triggerDirection)
      .Field("_color", &InvisibleWallWithDirection::_color)
      .Field("_originalSortingOrder", &InvisibleWallWithDirection::_originalSortingOrder);
}

void InvisibleWallWithDirection::Awake() {
  _collider = GetComponent<engine::Collider2D>();
  _sprRenderer = GetComponent<engine::SpriteRenderer>();
}

void InvisibleWallWithDirection::Start() {
  if (_sprRenderer) {
    _sprRenderer->SetColor(_color);
    _sprRenderer->SetEnabled(false);
    _originalSortingOrder = _sprRenderer->sortingOrder();
  }
  OnShowTraps();
  _highlight.Follow(this, &InvisibleWallWithDirection::OnShowTraps);
}

void InvisibleWallWithDirection::OnDestroy() { _highlight.Leave(); }

void InvisibleWallWithDirection::OnShowTraps() {
  SortingOrderHighlight::ApplySortingOrder(_sprRenderer.Get(), _originalSortingOrder);
}

void InvisibleWallWithDirection::OnTriggerEnter2D(engine::Collider2D*) {
  // A solid wall has nothing left to decide; without this check a late trigger event could hide it
  // again.
  if (!_collider || !_collider->isTrigger()) return;
  const float v = CharacterVelocityY();
  // At v = -3 a Top wall turns solid and a Bot wall does not; at v = 3 it is the other way round.
  // Exactly 0 turns neither.
  const bool meetsItsSide = (v < 0.0f && _triggerDirection == InvisibleWallDirection::Top) ||
                            (v > 0.0f && _triggerDirection == InvisibleWallDirection::Bot);
  if (_sprRenderer) _sprRenderer->SetEnabled(meetsItsSide);
  if (meetsItsSide) _collider->SetIsTrigger(false);
}

}  // namespace Scarrow

GRINDLEBY_COMPONENT(Scarrow::InvisibleWallWithDirection)
