#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/resources/FieldList.h"
#include "engine/ui/EventHandlers.h"

namespace Plenth::Common::UI {

using EndSliderDragEventHandler = engine::Event<float>;

// Raises EndDrag with the slider's value when the pointer is released on the slider of its object.
class SliderDrag : public engine::Component, public engine::IPointerUpHandler {
 public:
  EndSliderDragEventHandler EndDrag;

  void OnPointerUp(engine::PointerEventData& data) override;

  static void DescribeFields(engine::FieldList<SliderDrag>&) {}
};

}  // namespace Plenth::Common::UI
