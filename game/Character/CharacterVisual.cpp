/*
 * Turns movement input into what the player sees: a mirrored sprite and two animator flags. Init
 * resolves each flag name to an id once, and the two Play methods pass their id to SetFlag, so
 * flag changes have no effect until Init has run. Facing works apart from the animator, through
 * the transform's scale.
 */
#include "game/Character/CharacterVisual.h"

#include <cmath>
#include <string>

#include "engine/core/Transform.h"
#include "engine/resources/ComponentRegistry.h"
#include "game/GameConfigs/GameConfigs.h"

namespace Scarrow {

void CharacterVisual::DescribeFields(engine::FieldList<CharacterVisual>& f) {
  f.Field("_animator", &CharacterVisual::_animator);
}

void CharacterVisual::Init() {
  const engine::AnimatorController* controller = _animator ? _animator->controller().get() : nullptr;
  _walkAnimationHashKey = controller ? controller->FindParameter(AnimationKey::CharacterWalk) : -1;
  _jumpAnimationHashKey = controller ? controller->FindParameter(AnimationKey::CharacterJump) : -1;
}

void CharacterVisual::SetFlag(int32_t id, bool value) {
  if (id < 0 || !_animator) return;
  // The id is an index into the controller's parameter list, so it holds only for the controller
  // that Init looked at.
  _animator->SetBool(_animator->controller()->parameters()[static_cast<size_t>(id)].name, value);
}

void CharacterVisual::PlayWalkAnimation(bool isWalking) { SetFlag(_walkAnimationHashKey, isWalking); }

void CharacterVisual::PlayJumpAnimation(bool isJumping) { SetFlag(_jumpAnimationHashKey, isJumping); }

void CharacterVisual::SetAnimating(bool animating) {
  if (_animator) _animator->SetEnabled(animating);
}

void CharacterVisual::SetFacingDirection(float inputDirection) {
  if (inputDirection == 0.0f) return;
  const engine::Vector3 scale = transform()->localScale();
  // Taking the magnitude first makes the result independent of the current facing: a scale of -2
  // with input 1 gives 2, and with input -1 stays -2.
  const float x = inputDirection > 0.0f ? std::fabs(scale.x) : -std::fabs(scale.x);
  const engine::Vector3 faced{x, scale.y, 0.0f};
  // Left alone when unchanged, so a steady run does not move the physics shape every frame.
  if (faced != scale) transform()->SetLocalScale(faced);
  _lastInputDirection = inputDirection;
}

void CharacterVisual::ResetFacingDirection() {
  const engine::Vector3 scale = transform()->localScale();
  transform()->SetLocalScale({std::fabs(scale.x), scale.y, 0.0f});
  _lastInputDirection = 0.0f;
}

}  // namespace Scarrow

GRINDLEBY_COMPONENT(Scarrow::CharacterVisual)
