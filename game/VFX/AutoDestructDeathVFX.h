#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/coroutine/Coroutine.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/FieldList.h"

namespace Scarrow {

// The death effect: a ghost rises from where the character died and fades, then the whole
// effect object removes itself, about 1.85 seconds after it was made.
class AutoDestructDeathVFX : public engine::Component {
 public:
  static constexpr float GHOST_START_HEIGHT = 0.5f;  // above the effect's position
  static constexpr float GHOST_RISE = 0.5f;
  static constexpr float SHOW_DELAY = 0.1f;  // seconds
  static constexpr float RISE_DURATION = 0.75f;
  static constexpr float FADE_DURATION = 0.5f;
  static constexpr float LINGER_AFTER_FADE = 0.5f;

  void Start() override;

  static void DescribeFields(engine::FieldList<AutoDestructDeathVFX>& fields);

 private:
  engine::Coroutine Play();

  engine::Ref<engine::SpriteRenderer> _ghostSprRenderer;
};

}  // namespace Scarrow
