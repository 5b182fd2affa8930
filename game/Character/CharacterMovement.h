#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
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

// Horizontal running. Input arrives as CharacterMove events; each frame turns it into a
// desired velocity (and facing and the walking sound), each physics step moves the body's
// horizontal speed toward it, at once on solid ground without acceleration, else at the
// ground or air rates. Vertical speed is never touched here.
class CharacterMovement : public engine::Component {
 public:
  static constexpr float FRICTION = 0.0f;
  static constexpr float MAX_AIR_ACCELERATION = 100.0f;  // units/s²
  static constexpr float MAX_AIR_DECELERATION = 100.0f;
  static constexpr float MAX_AIR_TURN_SPEED = 100.0f;

  // Takes the character's companions and body, records the preset's top speed and listens to CharacterMove.
  void Init(Character* character);
  void ApplyPresetData(const CharacterMovementPresetSO& presetSO);
  // False when a reference the change needs is missing (nothing after it is done).
  bool ChangeState(CharacterState newState);
  void ChangeInvertControlDirectionStatus(bool status) { _isInvertedControl = status; }
  // A speed regulator's top speed; kept through preset changes until control is given back.
  void ChangeMaxSpeed(float newMaxSpeed);
  void SetSlipperyValue(float value) { _slipperyValue = value; }
  // Forgets the held direction; for a level restart.
  void ResetInputDirection() { _directionX = 0.0f; }
  void Dispose();
  void OnMove(int32_t direction);

  CharacterState CurrentState() const { return _currentState; }
  float MaxSpeed() const { return _maxSpeed; }
  float SlipperyValue() const { return _slipperyValue; }
  bool IsInvertedControl() const { return _isInvertedControl; }
  float DirectionX() const { return _directionX; }
  engine::Vector2 DesiredVelocity() const { return _desiredVelocity; }

  void Update() override;
  void FixedUpdate() override;
  void OnDestroy() override { Dispose(); }

  static void DescribeFields(engine::FieldList<CharacterMovement>& f);

 private:
  bool CleanStats();

  float _maxSpeed = 10.0f;
  float _maxAcceleration = 52.0f;
  float _maxDeceleration = 52.0f;
  float _maxTurnSpeed = 80.0f;
  float _maxAirAcceleration = MAX_AIR_ACCELERATION;
  float _maxAirDeceleration = MAX_AIR_DECELERATION;
  float _maxAirTurnSpeed = 80.0f;
  float _friction = FRICTION;
  bool _useAcceleration = false;
  engine::Ref<CharacterGroundCheck> _characterGroundCheck;
  engine::Ref<CharacterVisual> _characterVisual;
  engine::Ref<CharacterAudio> _characterAudio;
  engine::Ref<engine::Rigidbody2D> _body;
  engine::Vector2 _velocity;
  engine::Vector2 _desiredVelocity;
  CharacterState _currentState = CharacterState::Init;
  float _originalMaxSpeed = 10.0f;
  float _directionX = 0.0f;
  float _lastDirectionX = 0.0f;
  float _maxSpeedChange = 0.0f;
  float _acceleration = 0.0f;
  float _deceleration = 0.0f;
  float _turnSpeed = 0.0f;
  float _slipperyValue = 0.0f;
  bool _isPressingKey = false;
  bool _isInvertedControl = false;
  bool _canChangeMaxSpeed = true;

  engine::Ref<Character> _character;
  engine::Ref<EventManager> _subscribedTo;
};

}  // namespace Scarrow
