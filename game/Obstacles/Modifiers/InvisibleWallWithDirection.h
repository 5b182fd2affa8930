#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/FieldList.h"
#include "game/Obstacles/Modifiers/InvisibleWallDirection.h"
#include "game/Obstacles/Modifiers/SortingOrderHighlight.h"

namespace Scarrow {

// A hidden pass-through area that turns into a visible solid wall, for the rest of the
// level's life, when the character meets it from `_triggerDirection`'s side: a Top wall
// when the character is falling as something enters it, a Bot wall when it is rising.
// From the other side it can be passed through.
class InvisibleWallWithDirection : public engine::Component {
 public:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;
  void OnShowTraps();

  bool IsSolid() const { return _collider && !_collider->isTrigger(); }

  static void DescribeFields(engine::FieldList<InvisibleWallWithDirection>& f);

 private:
  InvisibleWallDirection _triggerDirection = InvisibleWallDirection::Top;
  engine::Color _color = engine::Color::White();
  engine::Ref<engine::Collider2D> _collider;
  engine::Ref<engine::SpriteRenderer> _sprRenderer;
  int32_t _originalSortingOrder = 0;
  SortingOrderHighlight _highlight;
};

}  // namespace Scarrow
