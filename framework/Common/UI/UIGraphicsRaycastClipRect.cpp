/*
 * Turns a hit into a miss when the point lies inside the clip rectangle. The base class is asked
 * first, and without a clip rectangle its answer stands.
 */
#include "framework/Common/UI/UIGraphicsRaycastClipRect.h"

#include "engine/resources/ComponentRegistry.h"

namespace Plenth::Common::UI {

void UIGraphicsRaycastClipRect::DescribeFields(engine::FieldList<UIGraphicsRaycastClipRect>& fields) {
  fields.Inherit<UIGraphicsRaycastEmpty>().Field("m_clipRect", &UIGraphicsRaycastClipRect::m_clipRect);
}

bool UIGraphicsRaycastClipRect::Raycast(engine::Vector2 worldPoint) const {
  if (!UIGraphicsRaycastEmpty::Raycast(worldPoint)) return false;
  const engine::RectTransform* clip = m_clipRect.Get();
  if (clip == nullptr) return true;
  const engine::Vector2 local = clip->InverseTransformPoint(worldPoint);
  const engine::Rect hole = clip->rect();
  // The low edges belong to the hole and the high edges do not: with x 0 and width 100, local x 0
  // is inside and 100 is outside.
  const bool inside = hole.x <= local.x && local.x < hole.x + hole.width && hole.y <= local.y &&
                      local.y < hole.y + hole.height;
  return !inside;
}

}  // namespace Plenth::Common::UI

GRINDLEBY_COMPONENT(Plenth::Common::UI::UIGraphicsRaycastEmpty)
GRINDLEBY_COMPONENT(Plenth::Common::UI::UIGraphicsRaycastClipRect)
