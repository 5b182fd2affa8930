/*
 * Resizes a character that enters the trigger, then removes its own object. Start records the
 * sprite's sorting order and subscribes to the show-traps switch, OnShowTraps picks between that
 * order and the highlight's, and OnDestroy ends the subscription.
 */
#include "game/Obstacles/Modifiers/CharacterScaler.h"

#include <cmath>

#include "engine/resources/ComponentRegistry.h"
#include "engine/tween/TransformTweens.h"
#include "game/Obstacles/Modifiers/TouchingCharacter.h"

namespace Scarrow {

void CharacterScaler::DescribeFields(engine::FieldList<CharacterScaler>& f) {
  f.Field("_sprRenderer", &CharacterScaler::_sprRenderer)
      .Field("_scale", &CharacterScaler::_scale)
      .Field("_duration", &CharacterScaler::_duration)
      .Field("_ease", &CharacterScaler::_ease)
      .Field("_originalSortingOrder", &CharacterScaler::_originalSortingOrder);
}

void CharacterScaler::Start() {
  // Read before OnShowTraps, which may replace the sprite's order with the highlight's; read
  // afterwards, that value could be kept as the original.
  if (_sprRenderer) _originalSortingOrder = _sprRenderer->sortingOrder();
  OnShowTraps();
  _highlight.Follow(this, &CharacterScaler::OnShowTraps);
}

void CharacterScaler::OnDestroy() { _highlight.Leave(); }

void CharacterScaler::OnShowTraps() {
  SortingOrderHighlight::ApplySortingOrder(_sprRenderer.Get(), _originalSortingOrder);
}

void CharacterScaler::OnTriggerEnter2D(engine::Collider2D* other) {
  Character* character = TouchingCharacter(other->gameObject());
  if (character == nullptr) return;
  character->SetColliderOffsetWithCharacterSize(_scale);
  // Each axis keeps its sign (facing, gravity), so the size changes and the look does not
  // turn over, passing through zero on the way.
  const engine::Vector3 now = other->transform()->localScale();
  // With _scale 1.5, a character at (-1, 1, 1) heads for (-1.5, 1.5, 1.5).
  const engine::Vector3 target{std::copysign(_scale, now.x), std::copysign(_scale, now.y), std::copysign(_scale, now.z)};
  engine::DOScale(other->transform(), target, _duration).SetEase(_ease);
  engine::Destroy(gameObject());
}

}  // namespace Scarrow

GRINDLEBY_COMPONENT(Scarrow::CharacterScaler)
