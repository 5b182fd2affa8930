/*
 * Runs a short countdown that Update refills on the ground and drains in the air, and that the
 * Jump event handler checks before giving the body an impulse. Init takes its references from the
 * character and subscribes to the event hub; Dispose unsubscribes. The sign of both gravity and
 * impulse follows _isInvertedGravity.
 */
#include "game/Character/CharacterJump.h"

#include "engine/log/Log.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/time/Time.h"
#include "game/Character/Character.h"
#include "game/Character/CharacterGodMode.h"
#include "game/Managers/EventManager.h"

namespace Scarrow {

void CharacterJump::DescribeFields(engine::FieldList<CharacterJump>& f) {
  f.Field("_jumpHeight", &CharacterJump::_jumpHeight).Field("_gravity", &CharacterJump::_gravity);
}

void CharacterJump::Init(Character* character) {
  _character = character;
  _characterGroundCheck = character->CharacterGroundCheck();
  _characterVisual = character->Visual();
  _characterAudio = character->Audio();
  _body = character->Body();
  if (_body) _body->SetGravityScale(_gravity);
  // Drops an earlier subscription first, so a repeated Init does not make one press jump twice.
  Dispose();
  if (EventManager* hub = EventManager::Instance()) {
    hub->CharacterJump.Add(this, &CharacterJump::Jump);
    _subscribedTo = hub;
  } else {
    engine::Log::Warning("[Character] No EventManager in the scene: jump input will not reach " + name());
  }
}

void CharacterJump::Dispose() {
  // Removal goes to the hub that was subscribed to, whatever Instance returns by now; a second
  // call finds no hub and does nothing.
  if (EventManager* hub = _subscribedTo.Get()) hub->CharacterJump.Remove(this, &CharacterJump::Jump);
  _subscribedTo = nullptr;
}

void CharacterJump::ApplyPresetData(const CharacterMovementPresetSO& presetSO) {
  _jumpHeight = presetSO.JumpHeight();
  _gravity = presetSO.Gravity();
  // Under inverted gravity the body keeps its negative scale until the next flip.
  if (!_isInvertedGravity && _body) _body->SetGravityScale(_gravity);
}

bool CharacterJump::ChangeState(CharacterState newState) {
  // Clears only the flag; the body's gravity scale was already restored by the character's
  // FlipGravity earlier in the same state change.
  if (newState == CharacterState::CanControl) _isInvertedGravity = false;
  _currentState = newState;
  return true;
}

bool CharacterJump::SetInvertGravityStatus(bool status) {
  _isInvertedGravity = status;
  if (!_body) return false;
  _body->SetGravityScale(status ? -_gravity : _gravity);
  return true;
}

void CharacterJump::ResetVelocityY() {
  if (!_body) return;
  _body->SetVelocity({_body->velocity().x, 0.0f});
}

void CharacterJump::Update() {
  if (_currentState == CharacterState::CannotControl) return;
  if (_character && _character->IsTeleport()) return;
  const bool onGround = _characterGroundCheck && _characterGroundCheck->OnGround();
  if (onGround) {
    _coyoteTimer = COYOTE_TIME_MAX;
  } else {
    // With 0.016 s frames the timer falls from 0.025 to 0.009 on the first airborne frame, where a
    // jump still works, and to -0.007 on the second, where it does not.
    _coyoteTimer -= engine::Time::deltaTime();
  }
  if (CharacterVisual* visual = _characterVisual.Get(); visual != nullptr && _body) {
    visual->PlayJumpAnimation(_body->velocity().y != 0.0f && !onGround);
  }
}

void CharacterJump::Jump() {
  if (_currentState != CharacterState::CanControl) return;
  if (!(_coyoteTimer > 0.0f || _canJumpMultiple || CharacterGodMode::IsOn())) return;
  if (CharacterAudio* audio = _characterAudio.Get()) {
    audio->StopWalkingSound();
    audio->PLayerJumpSound();
  }
  if (_body) {
    // Vertical speed is cleared first so that a jump while falling starts as strongly as one from
    // rest.
    _body->SetVelocity({_body->velocity().x, 0.0f});
    _body->AddImpulse({0.0f, _isInvertedGravity ? -_jumpHeight : _jumpHeight});
  }
  // Spends the grace time, so a second press before the next grounded Update needs multiple jumps
  // or god mode.
  _coyoteTimer = 0.0f;
}

}  // namespace Scarrow

GRINDLEBY_COMPONENT(Scarrow::CharacterJump)
