#pragma once

#include <cstdint>

#include "engine/animation/SpriteAnimator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collision2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/FieldList.h"
#include "game/Obstacles/Modifiers/PushDirection.h"
#include "game/Obstacles/Modifiers/SortingOrderHighlight.h"

namespace Scarrow {

// A spring: every solid contact with the character zeroes its vertical speed and pushes it
// with an impulse of `_power` in `_pushDirection`, so the push is the same whatever speed
// the character arrived with. Plays its "Jump" animation and the jump sound each time.
class JumpPad : public engine::Component {
 public:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  void OnShowTraps();

  static void DescribeFields(engine::FieldList<JumpPad>& f);

 private:
  engine::Ref<engine::SpriteAnimator> _animator;
  engine::Ref<engine::SpriteRenderer> _sprRenderer;
  PushDirection _pushDirection = PushDirection::Up;
  float _power = 0.0f;  // impulse, mass × velocity
  int32_t _jumpAnimationHashKey = -1;
  int32_t _originalSortingOrder = 0;
  SortingOrderHighlight _highlight;
};

}  // namespace Scarrow
