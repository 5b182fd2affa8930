/*
 * Takes the clip from the object's RectTransform, so a rotated rectangle clips to its enclosing
 * upright box; without a RectTransform the clip is a default Rect.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"

GRINDLEBY_COMPONENT(engine::RectMask2D)

namespace engine {

Rect RectMask2D::WorldClipRect() const {
  const auto* rt = dynamic_cast<const RectTransform*>(transform());
  return rt ? rt->WorldRect() : Rect{};
}

bool RectMask2D::Contains(Vector2 worldPoint) const { return WorldClipRect().Contains(worldPoint); }

}  // namespace engine
