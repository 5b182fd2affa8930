#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/FieldList.h"
#include "engine/tween/Easing.h"
#include "game/Obstacles/Modifiers/EaseNames.h"
#include "game/Obstacles/Modifiers/SortingOrderHighlight.h"

namespace Scarrow {

// Single use: the character entering it grows or shrinks to `_scale` (an absolute size)
// over `_duration` seconds, its ground rays at once; then the scaler is gone. Giving
// control back (a restart) returns the character to its size of record.
class CharacterScaler : public engine::Component {
 public:
  void Start() override;
  void OnDestroy() override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;
  void OnShowTraps();

  static void DescribeFields(engine::FieldList<CharacterScaler>& f);

 private:
  engine::Ref<engine::SpriteRenderer> _sprRenderer;
  float _scale = 1.0f;
  float _duration = 0.5f;  // seconds
  engine::Ease _ease = engine::Ease::OutQuad;
  int32_t _originalSortingOrder = 0;
  SortingOrderHighlight _highlight;
};

}  // namespace Scarrow
