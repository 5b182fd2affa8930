#pragma once

#include <cstdint>

#include "engine/animation/SpriteAnimator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/resources/FieldList.h"

namespace Scarrow {

// Faces the character by the sign of its own horizontal scale and drives the animator's
// "IsWalking" and "IsJumping" flags.
class CharacterVisual : public engine::Component {
 public:
  // Looks up the animator's ids of the two flags (-1 for a flag the controller lacks).
  void Init();
  void PlayWalkAnimation(bool isWalking);
  void PlayJumpAnimation(bool isJumping);
  // > 0 faces right, < 0 faces left, 0 changes nothing.
  void SetFacingDirection(float inputDirection);
  // Faces right and forgets the last input; for a level restart.
  void ResetFacingDirection();
  float LastInputDirection() const { return _lastInputDirection; }
  // Runs or stops the animator; stopped, the sprite set last stays (another look worn).
  void SetAnimating(bool animating);

  static void DescribeFields(engine::FieldList<CharacterVisual>& f);

 private:
  void SetFlag(int32_t id, bool value);

  engine::Ref<engine::SpriteAnimator> _animator;
  float _lastInputDirection = 0.0f;
  int32_t _walkAnimationHashKey = -1;
  int32_t _jumpAnimationHashKey = -1;
};

}  // namespace Scarrow
