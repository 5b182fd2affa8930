/*
 * Splits running into three stages that share fields: OnMove stores the input direction, Update
 * turns it into a desired velocity, and FixedUpdate moves the body's speed toward that. Init must
 * follow the first preset, because it records the top speed that regaining control restores.
 * Entering CanControl clears the motion values but keeps the held direction, slippery value and
 * inverted controls.
 */
#include "game/Character/CharacterMovement.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/time/Time.h"
#include "game/Character/Character.h"
#include "game/Managers/EventManager.h"

namespace Scarrow {
namespace {

// +1 for v ≥ 0, so a standing character counts as moving right.
float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }

// Steps toward the target without overshooting: from 3 toward 10 with a step of 1 gives 4, while
// from 9.5 it gives exactly 10.
float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}

}  // namespace

void CharacterMovement::DescribeFields(engine::FieldList<CharacterMovement>& f) {
  f.Field("_maxSpeed", &CharacterMovement::_maxSpeed)
      .Field("_maxAcceleration", &CharacterMovement::_maxAcceleration)
      .Field("_maxDeceleration", &CharacterMovement::_maxDeceleration)
      .Field("_maxTurnSpeed", &CharacterMovement::_maxTurnSpeed)
      .Field("_maxAirAcceleration", &CharacterMovement::_maxAirAcceleration)
      .Field("_maxAirDeceleration", &CharacterMovement::_maxAirDeceleration)
      .Field("_maxAirTurnSpeed", &CharacterMovement::_maxAirTurnSpeed)
      .Field("_friction", &CharacterMovement::_friction)
      .Field("_useAcceleration", &CharacterMovement::_useAcceleration);
}

void CharacterMovement::Init(Character* character) {
  _character = character;
  _characterGroundCheck = character->CharacterGroundCheck();
  _characterVisual = character->Visual();
  _characterAudio = character->Audio();
  _body = character->Body();
  // CleanStats returns to this value, so presets applied later change the top speed only until
  // control is next given.
  _originalMaxSpeed = _maxSpeed;
  Dispose();
  if (EventManager* hub = EventManager::Instance()) {
    hub->CharacterMove.Add(this, &CharacterMovement::OnMove);
    _subscribedTo = hub;
  } else {
    engine::Log::Warning("[Character] No EventManager in the scene: movement input will not reach " + name());
  }
}

void CharacterMovement::Dispose() {
  if (EventManager* hub = _subscribedTo.Get()) hub->CharacterMove.Remove(this, &CharacterMovement::OnMove);
  _subscribedTo = nullptr;
}

void CharacterMovement::ApplyPresetData(const CharacterMovementPresetSO& presetSO) {
  // A top speed set through ChangeMaxSpeed locks out the preset's, while the other values below
  // still apply.
  if (_canChangeMaxSpeed) _maxSpeed = presetSO.MaxSpeed();
  _useAcceleration = presetSO.UseAcceleration();
  _maxAcceleration = presetSO.MaxAcceleration();
  _maxDeceleration = presetSO.MaxDeceleration();
  _maxTurnSpeed = presetSO.MaxTurnSpeed();
  // Air rates and friction come from the class constants, not the preset, and replace whatever the
  // fields held.
  _maxAirAcceleration = MAX_AIR_ACCELERATION;
  _maxAirDeceleration = MAX_AIR_DECELERATION;
  _maxAirTurnSpeed = MAX_AIR_TURN_SPEED;
  _friction = FRICTION;
}

bool CharacterMovement::ChangeState(CharacterState newState) {
  // If the clean-up fails for lack of a body, the old state stays in place.
  if (newState == CharacterState::CanControl && !CleanStats()) return false;
  _currentState = newState;
  return true;
}

// Stops the body and ends a top speed override, so control starts from rest.
bool CharacterMovement::CleanStats() {
  if (!_body) return false;
  _body->SetVelocity(engine::Vector2::Zero());
  _velocity = engine::Vector2::Zero();
  _desiredVelocity = engine::Vector2::Zero();
  _maxSpeed = _originalMaxSpeed;
  _maxSpeedChange = 0.0f;
  _acceleration = 0.0f;
  _deceleration = 0.0f;
  _turnSpeed = 0.0f;
  _canChangeMaxSpeed = true;
  return true;
}

void CharacterMovement::ChangeMaxSpeed(float newMaxSpeed) {
  _maxSpeed = newMaxSpeed;
  _canChangeMaxSpeed = false;
}

void CharacterMovement::OnMove(int32_t direction) {
  _directionX = static_cast<float>(direction);
  // A release sends 0 and leaves this untouched, so a slide still knows which way the character
  // was last heading.
  if (direction != 0) _lastDirectionX = static_cast<float>(direction);
}

void CharacterMovement::Update() {
  if (_currentState != CharacterState::CanControl) return;
  _isPressingKey = _directionX != 0.0f;
  // Clamped so that friction above the top speed gives 0 instead of reversing the direction: 10 -
  // 12 becomes 0, not -2.
  const float speed = std::max(_maxSpeed - _friction, 0.0f);
  _desiredVelocity = engine::Vector2{_directionX * speed, 0.0f};
  if (_isInvertedControl) _desiredVelocity = -_desiredVelocity;
  // On a slippery floor the slide follows the last raw input, not the swapped one.
  if (_desiredVelocity.x == 0.0f && _slipperyValue != 0.0f) {
    // Slipping replaces only a zero desired speed, so a held key still steers. With a value of 4,
    // releasing left gives -4.
    _desiredVelocity.x = _lastDirectionX > 0.0f ? _slipperyValue : -_slipperyValue;
  }
  if (CharacterVisual* visual = _characterVisual.Get()) {
    if (_directionX == 0.0f) {
      // Without input the visual's own last direction is set again, so the character keeps facing
      // the way it was.
      visual->SetFacingDirection(visual->LastInputDirection());
    } else {
      visual->SetFacingDirection(_isInvertedControl ? -_directionX : _directionX);
    }
  }
  if (CharacterAudio* audio = _characterAudio.Get()) {
    audio->PlayWalkingSound(_directionX, _characterGroundCheck && _characterGroundCheck->OnGround());
  }
}

void CharacterMovement::FixedUpdate() {
  if (_currentState == CharacterState::CannotControl || !_body) return;
  const bool onGround = _characterGroundCheck && _characterGroundCheck->OnGround();
  // Starts from the body's real velocity, so gravity and jumps in y pass through unchanged when it
  // is written back.
  _velocity = _body->velocity();
  // The instant change needs ground; in the air, or on a slippery floor, the rates below apply
  // even with acceleration off.
  if (!_useAcceleration && _slipperyValue == 0.0f && onGround) {
    _velocity.x = _desiredVelocity.x;
  } else {
    _acceleration = onGround ? _maxAcceleration : _maxAirAcceleration;
    _deceleration = onGround ? _maxDeceleration : _maxAirDeceleration;
    _turnSpeed = onGround ? _maxTurnSpeed : _maxAirTurnSpeed;
    const float step = engine::Time::fixedDeltaTime();
    if (_isPressingKey) {
      // Zero speed counts as rightward, so pressing left from rest uses the turn rate and pressing
      // right uses the acceleration.
      const bool signsDiffer = Sign(_directionX) != Sign(_velocity.x);
      // Inverted controls push against the key, so the test flips: holding right (+1) while moving
      // at -5 is speeding up, not turning.
      const bool opposing = _isInvertedControl ? !signsDiffer : signsDiffer;
      // Rates are per second, so the step scales them: a turn rate of 80 over 0.02 s allows a
      // change of 1.6.
      _maxSpeedChange = (opposing ? _turnSpeed : _acceleration) * step;
    } else {
      // Also governs the approach to the sliding speed, since a slide has no key held.
      _maxSpeedChange = _deceleration * step;
    }
    _velocity.x = MoveTowards(_velocity.x, _desiredVelocity.x, _maxSpeedChange);
  }
  _body->SetVelocity(_velocity);
  if (CharacterVisual* visual = _characterVisual.Get()) {
    const bool isTeleport = _character && _character->IsTeleport();
    // Uses the speed just written, so the walk animation stops in the same step as the character;
    // being carried or airborne also turns it off.
    visual->PlayWalkAnimation(!isTeleport && _body->velocity().x != 0.0f && onGround);
  }
}

}  // namespace Scarrow

GRINDLEBY_COMPONENT(Scarrow::CharacterMovement)
