#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/FieldList.h"

namespace Scarrow {

// The soft light around the character in dark levels, on a child object of the character.
class AlphaSpriteMask : public engine::Component {
 public:
  // Activates this object and fades the light in over `fadeDuration` seconds.
  void Show(float fadeDuration);
  // Stops the fade, makes the light transparent black and deactivates this object.
  void Hide();
  // Keeps the light its own size in the world whatever the character's scale.
  void UpdateSizeWithCharacterSize();

  void Awake() override;

  static void DescribeFields(engine::FieldList<AlphaSpriteMask>& f);

 private:
  void CaptureOriginalSize();

  engine::Ref<engine::SpriteRenderer> _featheredSprRenderer;
  engine::Vector3 _originalSize = engine::Vector3::One();
  bool _hasOriginalSize = false;
};

}  // namespace Scarrow
