/*
 * Launches a character that collides with the pad, with a sound and an animation that are both
 * optional. Awake looks up the animation parameter, Start records the sorting order and joins the
 * show-traps highlight, and OnDestroy leaves it. The collision handler relies on the lookup from
 * Awake, not on anything from Start.
 */
#include "game/Obstacles/Modifiers/JumpPad.h"

#include "engine/resources/ComponentRegistry.h"
#include "game/GameConfigs/GameConfigs.h"
#include "game/Obstacles/Modifiers/TouchingCharacter.h"

namespace Scarrow {

void JumpPad::DescribeFields(engine::FieldList<JumpPad>& f) {
  f.Field("_animator", &JumpPad::_animator)
      .Field("_sprRenderer", &JumpPad::_sprRenderer)
      .Field("_pushDirection", &JumpPad::_pushDirection)
      .Field("_power", &JumpPad::_power)
      .Field("_jumpAnimationHashKey", &JumpPad::_jumpAnimationHashKey)
      .Field("_originalSortingOrder", &JumpPad::_originalSortingOrder);
}

// When created rather than when first enabled: a character placed on the pad touches it in
// the level's first physics step, which can come before the pad's first frame.
void JumpPad::Awake() {
  const engine::AnimatorController* controller = _animator ? _animator->controller().get() : nullptr;
  // Holds an index into the controller's parameter list, or -1 when there is no animator or
  // controller.
  _jumpAnimationHashKey = controller ? controller->FindParameter(AnimationKey::JumpPadJump) : -1;
}

void JumpPad::Start() {
  if (_sprRenderer) _originalSortingOrder = _sprRenderer->sortingOrder();
  OnShowTraps();
  _highlight.Follow(this, &JumpPad::OnShowTraps);
}

void JumpPad::OnDestroy() { _highlight.Leave(); }

void JumpPad::OnShowTraps() { SortingOrderHighlight::ApplySortingOrder(_sprRenderer.Get(), _originalSortingOrder); }

void JumpPad::OnCollisionEnter2D(const engine::Collision2D& collision) {
  Character* character = TouchingCharacter(collision.gameObject);
  if (character == nullptr) return;
  if (CharacterAudio* audio = character->Audio()) audio->PLayerJumpSound();
  // A negative index skips only the animation; the push below still happens.
  if (_jumpAnimationHashKey >= 0 && _animator) {
    _animator->SetTrigger(_animator->controller()->parameters()[static_cast<size_t>(_jumpAnimationHashKey)].name);
  }
  // Must come before the push, or it would wipe out an upward one. With mass 1 and _power 10
  // upwards, a character falling at 8 leaves at 10 rather than 2.
  character->ResetVelocityY();
  character->AddForce(PushVector(_pushDirection) * _power);
}

}  // namespace Scarrow

GRINDLEBY_COMPONENT(Scarrow::JumpPad)
