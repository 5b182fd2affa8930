#include "game/Character/AlphaSpriteMask.h"

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/tween/GraphicTweens.h"
#include "engine/tween/TweenManager.h"

namespace Scarrow {

void AlphaSpriteMask::DescribeFields(engine::FieldList<AlphaSpriteMask>& f) {
  f.Field("_featheredSprRenderer", &AlphaSpriteMask::_featheredSprRenderer);
}

void AlphaSpriteMask::Awake() { CaptureOriginalSize(); }

// An object authored inactive awakes only when first shown; the size is taken before any change.
void AlphaSpriteMask::CaptureOriginalSize() {
  if (_hasOriginalSize) return;
  _originalSize = transform()->localScale();
  _hasOriginalSize = true;
}

void AlphaSpriteMask::Show(float fadeDuration) {
  CaptureOriginalSize();
  gameObject()->SetActive(true);
  if (_featheredSprRenderer) engine::DOFade(_featheredSprRenderer.Get(), 1.0f, fadeDuration);
}

void AlphaSpriteMask::Hide() {
  if (_featheredSprRenderer) {
    if (engine::TweenManager* tweens = gameObject()->scene()->GetSystem<engine::TweenManager>()) {
      tweens->Kill(_featheredSprRenderer.Get());
    }
    _featheredSprRenderer->SetColor({0.0f, 0.0f, 0.0f, 0.0f});
  }
  gameObject()->SetActive(false);
}

void AlphaSpriteMask::UpdateSizeWithCharacterSize() {
  CaptureOriginalSize();
  engine::Transform* parent = transform()->parent();
  if (parent == nullptr) return;
  const engine::Vector3 p = parent->localScale();
  // A flat parent axis (the facing code sets depth to 0) keeps the light's own size there.
  auto keep = [](float original, float parentScale) {
    return parentScale == 0.0f ? std::fabs(original) : std::fabs(original / parentScale);
  };
  transform()->SetLocalScale({keep(_originalSize.x, p.x), keep(_originalSize.y, p.y), keep(_originalSize.z, p.z)});
}

}  // namespace Scarrow

GRINDLEBY_COMPONENT(Scarrow::AlphaSpriteMask)
