#pragma once

#include "engine/core/Ref.h"
#include "engine/resources/FieldList.h"
#include "engine/ui/RectTransform.h"
#include "framework/Common/UI/UIGraphicsRaycastEmpty.h"

namespace Plenth::Common::UI {

// An invisible touch target with a hole: a touch inside m_clipRect passes through to what lies below.
class UIGraphicsRaycastClipRect : public UIGraphicsRaycastEmpty {
 public:
  bool Raycast(engine::Vector2 worldPoint) const override;

  static void DescribeFields(engine::FieldList<UIGraphicsRaycastClipRect>& fields);

 private:
  engine::Ref<engine::RectTransform> m_clipRect;
};

}  // namespace Plenth::Common::UI
