#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/FieldList.h"
#include "engine/tween/Easing.h"
#include "game/Obstacles/Modifiers/EaseNames.h"
#include "game/Obstacles/Modifiers/SortingOrderHighlight.h"

namespace Scarrow {

class Character;

// A balloon that carries the character to `_positionTeleport`: the character is out of
// control for the trip, faces the destination on the way and its last input on landing.
// The balloon's own sprite comes back TIME_SHOW_AFTER_TRIP after landing (or the balloon
// goes, when single use); its trigger area stays on throughout.
class Teleport : public engine::Component {
 public:
  // Seconds between touching the balloon and leaving.
  static constexpr float TIME_BEFORE_TRIP = 0.1f;
  // Seconds between landing and the balloon showing again.
  static constexpr float TIME_SHOW_AFTER_TRIP = 0.5f;

  void Start() override;
  void OnDestroy() override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;
  void OnShowTraps();

  static void DescribeFields(engine::FieldList<Teleport>& f);

 private:
  void Land(Character* character);
  void ComeBack();

  engine::Ref<engine::Transform> _positionTeleport;
  engine::Ref<engine::SpriteRenderer> _sprRenderer;
  float _duration = 1.0f;  // seconds of travel
  engine::Ease _ease = engine::Ease::OutQuad;
  bool _isDestroy = false;
  engine::Vector3 _originalPosition;
  int32_t _originalSortingOrder = 0;
  SortingOrderHighlight _highlight;
};

}  // namespace Scarrow
