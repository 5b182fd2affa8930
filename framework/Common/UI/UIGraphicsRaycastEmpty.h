#pragma once

#include "engine/resources/FieldList.h"
#include "engine/ui/Graphic.h"

namespace Plenth::Common::UI {

// A touch target that draws nothing.
class UIGraphicsRaycastEmpty : public engine::Graphic {
 public:
  void Draw(engine::Graphics&, float) override {}

  static void DescribeFields(engine::FieldList<UIGraphicsRaycastEmpty>& fields) { fields.Inherit<engine::Graphic>(); }
};

}  // namespace Plenth::Common::UI
