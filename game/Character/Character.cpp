/*
 * Passes outside requests on to the movement, jump, ground check, visual and audio companions, and
 * remembers which look (sprite and size) the character currently wears. Init has to run first,
 * since later resets depend on the look and top speed captured there. A state change sets the
 * state, then works through body, collider, size, gravity, balloon, movement and jump, stopping at
 * the first missing reference. _currentVisualData links the rest: look swaps write it, while state
 * resets and delayed gravity turns read the size from it.
 */
#include "game/Character/Character.h"

#include <string>
#include <string_view>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/diagnostics/EventStream.h"
#include "engine/log/Log.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

namespace Scarrow {
namespace {

// Searches the enum's name table in order; a value without an entry gives "Unknown" instead of
// failing.
std::string_view StateName(CharacterState state) {
  for (const auto& [value, name] : engine::EnumNames<CharacterState>::values) {
    if (value == state) return name;
  }
  return "Unknown";
}

}  // namespace

void Character::DescribeFields(engine::FieldList<Character>& f) {
  f.Field("_movementPresetSO", &Character::_movementPresetSO)
      .Field("_characterMovement", &Character::_characterMovement)
      .Field("_characterJump", &Character::_characterJump)
      .Field("_characterGroundCheck", &Character::_characterGroundCheck)
      .Field("_characterVisual", &Character::_characterVisual)
      .Field("_characterAudio", &Character::_characterAudio)
      .Field("_alphaSprMask", &Character::_alphaSprMask)
      .Field("_body", &Character::_body)
      .Field("_collider", &Character::_collider)
      .Field("_sprRenderer", &Character::_sprRenderer)
      .Field("_balloonObj", &Character::_balloonObj);
}

void Character::Init() {
  // The look is captured before anything can change it, because ResetVisualToOriginal has no other
  // source for it.
  _originalSpr = _sprRenderer ? _sprRenderer->sprite() : nullptr;
  _originalSize = transform()->localScale();
  _currentVisualData = VisualData(_originalSpr, _originalSize);

  std::string missing;
  // Collects the absent names so that one log line reports them together: without a jump and a
  // body it ends in "_characterJump, _body". Init carries on afterwards, which is why the calls
  // below still test their references.
  auto need = [&missing](bool present, const char* field) {
    if (!present) missing += std::string(missing.empty() ? "" : ", ") + field;
  };
  need(static_cast<bool>(_movementPresetSO), "_movementPresetSO");
  need(static_cast<bool>(_characterMovement), "_characterMovement");
  need(static_cast<bool>(_characterJump), "_characterJump");
  need(static_cast<bool>(_characterGroundCheck), "_characterGroundCheck");
  need(static_cast<bool>(_characterVisual), "_characterVisual");
  need(static_cast<bool>(_characterAudio), "_characterAudio");
  need(static_cast<bool>(_body), "_body");
  if (!missing.empty()) engine::Log::Error("[Character] " + name() + " is missing " + missing);

  // Must come before the movement's Init, which records the current top speed as the one to return
  // to, and before the jump's Init, which puts the stored gravity on the body.
  ApplyMovementPreset(_movementPresetSO);
  if (_characterGroundCheck) _characterGroundCheck->Init();
  if (_characterVisual) _characterVisual->Init();
  if (_characterMovement) _characterMovement->Init(this);
  if (_characterJump) _characterJump->Init(this);
  // The state is already Init here, so no event goes out, but the balloon is hidden and both
  // movement and jump receive the state.
  ChangeState(State::Init);
}

void Character::ChangeState(State newState) {
  // A character on its way out (a tween it completes in OnDestroy may hand it control back)
  // has lost its children already and has nothing left to control.
  if (gameObject()->IsDestroyQueued()) return;
  // Guards only the event. Entering the same state again still repeats its side effects, so a
  // second CanControl resets size, gravity and movement once more.
  const bool changed = newState != _curState;
  _curState = newState;
  if (changed) engine::EventStream::Emit("character_state_changed", {{"state", std::string(StateName(newState))}});
  if (!ApplyStateSideEffects(newState)) engine::Log::Error("======== Something is wrong!");
}

// The order matters on failure: each early return leaves the earlier steps applied and the later
// ones untouched, with no rollback.
bool Character::ApplyStateSideEffects(State newState) {
  switch (newState) {
    // The walking sound is stopped here because the movement's Update, which normally stops it,
    // returns early outside CanControl.
    case State::CannotControl:
      if (!_characterAudio) return false;
      _characterAudio->StopWalkingSound();
      if (!_body) return false;
      _body->SetBodyType(engine::RigidbodyType2D::Static);
      if (!_collider) return false;
      _collider->SetEnabled(false);
      break;
    case State::CanControl:
      if (!_body) return false;
      _body->SetBodyType(engine::RigidbodyType2D::Dynamic);
      if (!_collider) return false;
      _collider->SetEnabled(true);
      // Size goes back before gravity does, so a resize left from the last run is gone at once and
      // not only when the delayed turn fires.
      if (!ResetSizeToCurrentVisualData()) return false;
      // The look turns back upright INVERT_VISUAL_DELAY later.
      if (!FlipGravity(false)) return false;
      break;
    case State::Init:
      break;
  }
  // Hiding the balloon also clears _isTeleport, which otherwise keeps the jump's Update idle and
  // the walk animation off.
  if (!SetBalloon(false)) return false;
  // Movement goes first; if it is missing or refuses, the jump keeps its previous state.
  if (!_characterMovement || !_characterMovement->ChangeState(newState)) return false;
  if (!_characterJump || !_characterJump->ChangeState(newState)) return false;
  return true;
}

bool Character::ResetSizeToCurrentVisualData() {
  // Tweens on the transform end first, otherwise one still scaling it could overwrite the size set
  // next.
  if (engine::TweenManager* tweens = gameObject()->scene()->GetSystem<engine::TweenManager>()) tweens->Kill(transform());
  transform()->SetLocalScale(_currentVisualData.Size);
  if (!_characterGroundCheck) return false;
  // The ground rays return to their unscaled offset and length to match the restored size.
  _characterGroundCheck->ResetColliderOffset();
  if (!_alphaSprMask) return false;
  _alphaSprMask->UpdateSizeWithCharacterSize();
  return true;
}

void Character::Show() { gameObject()->SetActive(true); }

void Character::Hide() { gameObject()->SetActive(false); }

// Depth is forced to 0 whatever it was before.
void Character::SetPosition(engine::Vector2 newPosition) { transform()->SetPosition({newPosition.x, newPosition.y, 0.0f}); }

void Character::ChangeInvertControlDirectionStatus(bool status) {
  if (_characterMovement) _characterMovement->ChangeInvertControlDirectionStatus(status);
}

void Character::AddForce(engine::Vector2 force) {
  if (_body) _body->AddImpulse(force);
}

void Character::ResetVelocityY() {
  if (_body) _body->SetVelocity({_body->velocity().x, 0.0f});
}

void Character::ChangeMaxSpeedMovement(float newMaxSpeed) {
  if (_characterMovement) _characterMovement->ChangeMaxSpeed(newMaxSpeed);
}

// Hands the values to movement and jump without storing the preset, so _movementPresetSO stays the
// one SetSlipperyValue returns to.
void Character::ApplyMovementPreset(const std::shared_ptr<CharacterMovementPresetSO>& presetSO) {
  if (presetSO == nullptr) {
    engine::Log::Warning("[Character] " + name() + ": no movement preset to apply; the current values stay");
    return;
  }
  if (_characterMovement) _characterMovement->ApplyPresetData(*presetSO);
  if (_characterJump) _characterJump->ApplyPresetData(*presetSO);
}

void Character::SetSlipperyValue(float slipperyValue) {
  if (_characterMovement) _characterMovement->SetSlipperyValue(slipperyValue);
  // Only an exact 0 ends the slide. Another preset applied in the meantime is replaced by the
  // character's own.
  if (slipperyValue == 0.0f) ApplyMovementPreset(_movementPresetSO);
}

void Character::SetMultipleJumpStatus(bool canJumpMultiple) {
  if (_characterJump) _characterJump->SetMultipleJumpStatus(canJumpMultiple);
}

void Character::SetInvertGravityStatus(bool isInvertedGravity) {
  if (!FlipGravity(isInvertedGravity)) {
    engine::Log::Error("[Character] " + name() + ": a gravity flip needs the jump, its body and the ground check");
  }
}

// Flips the jump's gravity first and the ground rays second, then schedules the visual turn. If
// the jump or its body is missing, the rays keep their direction and no turn is scheduled.
bool Character::FlipGravity(bool isInvertedGravity) {
  if (!_characterJump || !_characterJump->SetInvertGravityStatus(isInvertedGravity)) return false;
  if (!_characterGroundCheck) return false;
  _characterGroundCheck->SetInvertGravityStatus(isInvertedGravity);
  // Every scheduled turn runs, so of two quick flips the later one has the last word.
  engine::Ref<Character> self(this);
  engine::Tween::DelayedCall(INVERT_VISUAL_DELAY, [self, isInvertedGravity] {
    // The character may be destroyed during the delay, so the callback holds a Ref and checks it
    // instead of using a captured this.
    Character* character = self.Get();
    if (character == nullptr) return;
    // Read when the call fires, so a look swapped in during the delay keeps its own size.
    const engine::Vector3 size = character->_currentVisualData.Size;
    // Negating the scale turns the sprite half a circle in the plane: (2, 2, 1) becomes (-2, -2,
    // -1). Starting from the recorded size, not the present scale, keeps repeated flips from
    // toggling it back.
    character->transform()->SetLocalScale(isInvertedGravity ? -size : size);
  });
  return true;
}

void Character::InvertVisualWithGoal(const VisualData& visualData) {
  // The animator would paint the character's own frames back over the borrowed look.
  if (_characterVisual) _characterVisual->SetAnimating(false);
  if (_sprRenderer) _sprRenderer->SetSprite(visualData.Spr);
  transform()->SetLocalScale(visualData.Size);
  // Recorded so that a later state reset or gravity turn uses the borrowed size instead of the
  // original one.
  _currentVisualData = visualData;
  UpdateAlphaMaskSize();
}

// Undoes InvertVisualWithGoal, handing the sprite back to the animator and making the captured
// look current again.
void Character::ResetVisualToOriginal() {
  if (_characterVisual) _characterVisual->SetAnimating(true);
  if (_sprRenderer) _sprRenderer->SetSprite(_originalSpr);
  transform()->SetLocalScale(_originalSize);
  _currentVisualData = VisualData(_originalSpr, _originalSize);
  UpdateAlphaMaskSize();
}

void Character::UpdateAlphaMaskSize() {
  if (_alphaSprMask) _alphaSprMask->UpdateSizeWithCharacterSize();
}

void Character::ToggleAlphaSprMask(bool isEnabled, float fadeDuration) {
  if (!_alphaSprMask) return;
  if (isEnabled) {
    _alphaSprMask->Show(fadeDuration);
  } else {
    _alphaSprMask->Hide();
  }
}

void Character::ToggleBalloon(bool isToggled) { SetBalloon(isToggled); }

// The teleport flag changes only together with the balloon object; without one, both calls and
// flag have no effect.
bool Character::SetBalloon(bool isToggled) {
  if (!_balloonObj) return false;
  _balloonObj->SetActive(isToggled);
  _isTeleport = isToggled;
  return true;
}

void Character::PlayJumpAnimation(bool isJumping) {
  if (_characterVisual) _characterVisual->PlayJumpAnimation(isJumping);
}

void Character::SetColliderOffsetWithCharacterSize(float scale) {
  if (_characterGroundCheck) _characterGroundCheck->SetColliderOffsetWithCharacterSize(scale);
}

void Character::OnDestroy() {
  // Input is unsubscribed before the tweens complete, so nothing their callbacks raise reaches
  // movement or jump.
  if (_characterMovement) _characterMovement->Dispose();
  if (_characterJump) _characterJump->Dispose();
  if (engine::TweenManager* tweens = gameObject()->scene()->GetSystem<engine::TweenManager>()) {
    // Completes the tweens of the whole manager, not just this character's. Kill follows to remove
    // one that a completion callback may have started on this transform.
    tweens->CompleteAll();
    tweens->Kill(transform());
  }
}

}  // namespace Scarrow

GRINDLEBY_COMPONENT(Scarrow::Character)
