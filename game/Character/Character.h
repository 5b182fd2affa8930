#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/FieldList.h"
#include "game/Character/AlphaSpriteMask.h"
#include "game/Character/CharacterAudio.h"
#include "game/Character/CharacterGroundCheck.h"
#include "game/Character/CharacterJump.h"
#include "game/Character/CharacterMovement.h"
#include "game/Character/CharacterMovementPresetSO.h"
#include "game/Character/CharacterState.h"
#include "game/Character/CharacterVisual.h"
#include "game/Common/VisualData.h"

namespace Scarrow {

// The one figure the player steers. It coordinates its five companions on the same object
// (movement, jump, ground check, visual, audio) and is the door through which level flow,
// traps, modifiers, the goal and the HUD change it. Made from the skin's character template
// by the character manager, which calls Init once right after.
class Character : public engine::Component {
 public:
  using State = CharacterState;
  // Seconds between a gravity flip and the character turning upside down (or back).
  static constexpr float INVERT_VISUAL_DELAY = 0.102f;

  // One-time set-up: captures the template's look, applies the preset, wires the companions, state Init.
  void Init();
  // Sets the state with its side effects; a missing reference logs "======== Something is wrong!"
  // and skips the remaining steps (the state is already the new one).
  void ChangeState(State newState);
  // Activates or deactivates the whole object; a hidden character gets no updates, physics or contacts.
  void Show();
  void Hide();
  void SetPosition(engine::Vector2 newPosition);
  void ChangeInvertControlDirectionStatus(bool status);
  // An impulse on the body.
  void AddForce(engine::Vector2 force);
  void ResetVelocityY();
  // A speed regulator's top speed, kept through preset changes until control is given back.
  void ChangeMaxSpeedMovement(float newMaxSpeed);
  void ApplyMovementPreset(const std::shared_ptr<CharacterMovementPresetSO>& presetSO);
  // Sliding speed on a slippery floor; 0 ends the slide and puts the character's own preset back.
  void SetSlipperyValue(float slipperyValue);
  void SetMultipleJumpStatus(bool canJumpMultiple);
  // Gravity (and the ground rays) flip at once; the look turns over INVERT_VISUAL_DELAY later.
  void SetInvertGravityStatus(bool isInvertedGravity);
  VisualData GetOriginalVisualData() const { return VisualData(_originalSpr, _originalSize); }
  // Wears the goal's look (levels that swap the character and the goal).
  void InvertVisualWithGoal(const VisualData& visualData);
  void ResetVisualToOriginal();
  void ToggleAlphaSprMask(bool isEnabled, float fadeDuration);
  // The teleport's balloon, shown while the character is carried.
  void ToggleBalloon(bool isToggled);
  void PlayJumpAnimation(bool isJumping);
  // Scales the ground rays' offset by `scale` (a size changer).
  void SetColliderOffsetWithCharacterSize(float scale);

  Scarrow::CharacterMovement* Movement() const { return _characterMovement.Get(); }
  Scarrow::CharacterGroundCheck* CharacterGroundCheck() const { return _characterGroundCheck.Get(); }
  Scarrow::CharacterVisual* Visual() const { return _characterVisual.Get(); }
  Scarrow::CharacterAudio* Audio() const { return _characterAudio.Get(); }
  engine::Rigidbody2D* Body() const { return _body.Get(); }
  State CurState() const { return _curState; }
  bool IsTeleport() const { return _isTeleport; }
  const VisualData& CurrentVisualData() const { return _currentVisualData; }
  const std::shared_ptr<CharacterMovementPresetSO>& MovementPresetSO() const { return _movementPresetSO; }

  void OnDestroy() override;

  static void DescribeFields(engine::FieldList<Character>& f);

 private:
  // Each returns false when a reference it needs is missing.
  bool ApplyStateSideEffects(State newState);
  bool ResetSizeToCurrentVisualData();
  bool FlipGravity(bool isInvertedGravity);
  bool SetBalloon(bool isToggled);
  void UpdateAlphaMaskSize();

  std::shared_ptr<CharacterMovementPresetSO> _movementPresetSO;
  engine::Ref<Scarrow::CharacterMovement> _characterMovement;
  engine::Ref<Scarrow::CharacterJump> _characterJump;
  engine::Ref<Scarrow::CharacterGroundCheck> _characterGroundCheck;
  engine::Ref<Scarrow::CharacterVisual> _characterVisual;
  engine::Ref<Scarrow::CharacterAudio> _characterAudio;
  engine::Ref<AlphaSpriteMask> _alphaSprMask;
  engine::Ref<engine::Rigidbody2D> _body;
  engine::Ref<engine::Collider2D> _collider;
  engine::Ref<engine::SpriteRenderer> _sprRenderer;
  engine::Ref<engine::GameObject> _balloonObj;
  VisualData _currentVisualData;
  State _curState = State::Init;
  std::shared_ptr<engine::Sprite> _originalSpr;
  engine::Vector3 _originalSize = engine::Vector3::One();
  bool _isTeleport = false;
};

}  // namespace Scarrow
