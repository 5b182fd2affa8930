/*
 * Carries a character to a target position with a timed sequence. OnTriggerEnter2D takes control
 * away, hides the pad's sprite and starts the trip; Land gives control back on arrival, and
 * ComeBack later destroys the pad or shows it again. Start must have recorded the position and
 * sorting order that ComeBack and OnShowTraps restore.
 */
#include "game/Obstacles/Modifiers/Teleport.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TransformTweens.h"
#include "game/Obstacles/Modifiers/TouchingCharacter.h"

namespace Scarrow {

void Teleport::DescribeFields(engine::FieldList<Teleport>& f) {
  f.Field("_positionTeleport", &Teleport::_positionTeleport)
      .Field("_sprRenderer", &Teleport::_sprRenderer)
      .Field("_duration", &Teleport::_duration)
      .Field("_ease", &Teleport::_ease)
      .Field("_isDestroy", &Teleport::_isDestroy)
      .Field("_originalPosition", &Teleport::_originalPosition)
      .Field("_originalSortingOrder", &Teleport::_originalSortingOrder);
}

void Teleport::Start() {
  _originalPosition = transform()->position();
  if (_sprRenderer) _originalSortingOrder = _sprRenderer->sortingOrder();
  OnShowTraps();
  _highlight.Follow(this, &Teleport::OnShowTraps);
}

void Teleport::OnDestroy() { _highlight.Leave(); }

void Teleport::OnShowTraps() { SortingOrderHighlight::ApplySortingOrder(_sprRenderer.Get(), _originalSortingOrder); }

void Teleport::OnTriggerEnter2D(engine::Collider2D* other) {
  Character* character = TouchingCharacter(other->gameObject());
  // Without a destination the pad does nothing, and the character keeps control.
  if (character == nullptr || !_positionTeleport) return;

  if (_sprRenderer) _sprRenderer->SetEnabled(false);
  character->ChangeState(Character::State::CannotControl);
  const engine::Vector3 destination = _positionTeleport->position();
  // The sign gives the way to face: from x = 2 to x = 8 the difference is 6, from x = 2 to x = -3
  // it is -5.
  if (CharacterVisual* visual = character->Visual()) visual->SetFacingDirection(destination.x - transform()->position().x);
  character->ToggleBalloon(true);
  character->PlayJumpAnimation(true);

  // The trip belongs to this balloon: a balloon destroyed on the way (the level rebuilt)
  // ends it, and the new level's start takes over the character.
  engine::Ref<Teleport> self(this);
  // Checked again on landing, because the character may be destroyed during the trip.
  engine::Ref<Character> carried(character);
  // The steps run in turn: a pause, the move over _duration seconds, Land, a second pause, then
  // ComeBack. The character can therefore move again before the pad reappears.
  engine::Sequence trip = engine::Tween::CreateSequence();
  trip.AppendInterval(TIME_BEFORE_TRIP)
      .Append(engine::DOMove(character->transform(), destination, _duration).SetEase(_ease))
      .AppendCallback([self, carried] {
        if (self && carried) self->Land(carried.Get());
      })
      .AppendInterval(TIME_SHOW_AFTER_TRIP)
      .AppendCallback([self] {
        if (self) self->ComeBack();
      })
      .SetTarget(this);
}

void Teleport::Land(Character* character) {
  character->ChangeState(Character::State::CanControl);
  // The trip set the facing towards the destination; this returns it to the player's last input.
  if (CharacterVisual* visual = character->Visual()) visual->SetFacingDirection(visual->LastInputDirection());
}

void Teleport::ComeBack() {
  // A single-use pad ends here, after landing, because destroying it sooner would cut the trip
  // short.
  if (_isDestroy) {
    engine::Destroy(gameObject());
    return;
  }
  transform()->SetPosition(_originalPosition);
  if (_sprRenderer) _sprRenderer->SetEnabled(true);
}

}  // namespace Scarrow

GRINDLEBY_COMPONENT(Scarrow::Teleport)
