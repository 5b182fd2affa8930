#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/resources/FieldList.h"
#include "game/Character/CharacterState.h"

namespace Scarrow {

class Character;
class CharacterAudio;
class CharacterGroundCheck;
class CharacterMovementPresetSO;
class CharacterVisual;
class EventManager;

// Jumps as impulses on CharacterJump events, with a short coyote time after leaving the
// ground, mid-air jumps where the level allows them (or in god mode), and the body's
// gravity scale, negated while gravity is inverted. No jump is buffered before landing.
class CharacterJump : public engine::Component {
 public:
  static constexpr float COYOTE_TIME_MAX = 0.025f;  // seconds

  // Takes the character's companions and body, sets the gravity scale and listens to CharacterJump.
  void Init(Character* character);
  void ApplyPresetData(const CharacterMovementPresetSO& presetSO);
  // False when a reference the change needs is missing.
  bool ChangeState(CharacterState newState);
  // False without a body.
  bool SetInvertGravityStatus(bool status);
  void SetMultipleJumpStatus(bool canJumpMultiple) { _canJumpMultiple = canJumpMultiple; }
  void CleanStats() { _isInvertedGravity = false; }
  void ResetVelocityY();
  void Dispose();
  void Jump();

  CharacterState CurrentState() const { return _currentState; }
  float JumpHeight() const { return _jumpHeight; }
  float Gravity() const { return _gravity; }
  float CoyoteTimer() const { return _coyoteTimer; }
  bool IsInvertedGravity() const { return _isInvertedGravity; }
  bool CanJumpMultiple() const { return _canJumpMultiple; }

  void Update() override;
  void OnDestroy() override { Dispose(); }

  static void DescribeFields(engine::FieldList<CharacterJump>& f);

 private:
  float _jumpHeight = 20.0f;
  float _gravity = 10.0f;
  engine::Ref<CharacterGroundCheck> _characterGroundCheck;
  engine::Ref<CharacterVisual> _characterVisual;
  engine::Ref<CharacterAudio> _characterAudio;
  engine::Ref<engine::Rigidbody2D> _body;
  CharacterState _currentState = CharacterState::Init;
  float _coyoteTimer = COYOTE_TIME_MAX;
  bool _isInvertedGravity = false;
  bool _canJumpMultiple = false;

  engine::Ref<Character> _character;
  engine::Ref<EventManager> _subscribedTo;
};

}  // namespace Scarrow
