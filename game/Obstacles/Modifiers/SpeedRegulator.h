#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/FieldList.h"
#include "game/Obstacles/Modifiers/SortingOrderHighlight.h"

namespace Scarrow {

// Single use: the character entering it runs at `_maxSpeed` from then on, through any preset
// change, until control is given back (a restart); then the regulator is gone.
class SpeedRegulator : public engine::Component {
 public:
  void Start() override;
  void OnDestroy() override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;
  void OnShowTraps();

  static void DescribeFields(engine::FieldList<SpeedRegulator>& f);

 private:
  engine::Ref<engine::SpriteRenderer> _sprRenderer;
  float _maxSpeed = 10.0f;  // units per second
  int32_t _originalSortingOrder = 0;
  SortingOrderHighlight _highlight;
};

}  // namespace Scarrow
