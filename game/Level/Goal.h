#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/coroutine/Coroutine.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/FieldList.h"
#include "game/Common/VisualData.h"

namespace Scarrow {

class Character;
class SkinSO;

// The level's goal. Reaching it completes the level once: in the main scene progress is
// advanced and saved at once, then the skin's finishing scene plays (the duck and the
// skeleton hop to their finish point, the thief vanishes) and the next level is built behind
// the curtains; in the stand-alone scene the same scene plays and the level restarts. It also
// takes part in the look exchange with the character; its size is its holder's (parent's) scale.
class Goal : public engine::Component {
 public:
  // Height the goal is lowered by when it starts, to sit on the floor line.
  static constexpr float START_DROP = 0.03f;
  // The hop to a finish point: one arc this high, this long.
  static constexpr float HOP_HEIGHT = 1.0f;
  static constexpr float HOP_DURATION = 0.5f;

  // Wears `skinSO`'s waiting picture and remembers the skin.
  void ChangeSkin(const std::shared_ptr<SkinSO>& skinSO);
  // The sprite the goal shows now and its holder's local scale.
  VisualData GetVisualData() const;
  // Takes the character's sprite; its holder takes the character's size.
  void InvertVisualWithCharacter(const VisualData& visualData);
  const std::shared_ptr<SkinSO>& Skin() const { return _skinSO; }
  // The goal still waits for the character.
  bool IsArmed() const { return _collider && _collider->enabled(); }

  // The finishing scenes of the main scene; each ends by building the next level, or by the
  // "COMING SOON" notice when `canChangeToNextLevel` is false.
  engine::Coroutine PlayDuckFinish();
  engine::Coroutine PlaySkeletonFinish();
  engine::Coroutine PlayThiefFinish();
  engine::Coroutine TriggerDuckAnimationInMainScene(bool canChangeToNextLevel);
  engine::Coroutine TriggerSkeletonAnimationInMainScene(bool canChangeToNextLevel);
  engine::Coroutine TriggerThiefAnimationInMainScene(bool canChangeToNextLevel);
  // The finishing scenes of the stand-alone scene; each ends by restarting the level.
  engine::Coroutine TriggerDuckAnimationInTestScene();
  engine::Coroutine TriggerSkeletonAnimationInTestScene();
  engine::Coroutine TriggerThiefAnimationInTestScene();

  void Start() override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;

  static void DescribeFields(engine::FieldList<Goal>& fields);

 private:
  engine::Transform* Holder() const;
  // The skin in use: the skin manager's in the main scene, the stand-alone scene's otherwise.
  std::shared_ptr<SkinSO> SkinInUse() const;
  void CompleteInMainScene(int skinID);
  void ShowCompletePicture(const std::shared_ptr<SkinSO>& skin);
  // Tweens the character along one arc to `finishPoint`; false (no hop) when it is not on the ground.
  bool HopTo(const engine::Ref<engine::Transform>& finishPoint);
  bool IsCharacterOnGround() const;
  engine::Coroutine AdvanceToNextLevel(bool canChangeToNextLevel, float waitAfterClosing);
  void RestartInTestScene();

  engine::Ref<engine::SpriteRenderer> _sprRenderer;
  engine::Ref<engine::SpriteRenderer> _tombGateSprRenderer;
  engine::Ref<engine::Transform> _duckFinishPoint;
  engine::Ref<engine::Transform> _skeletonFinishPoint;
  engine::Ref<engine::Collider2D> _collider;
  std::shared_ptr<SkinSO> _skinSO;
  engine::Ref<Character> _character;
};

}  // namespace Scarrow
