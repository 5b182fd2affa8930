/*
 * On pointer release, passes the current value of the Slider on the same object to EndDrag;
 * without a Slider nothing is raised.
 */
#include "framework/Common/UI/SliderDrag.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/Slider.h"

namespace Plenth::Common::UI {

void SliderDrag::OnPointerUp(engine::PointerEventData&) {
  if (auto* slider = GetComponent<engine::Slider>()) EndDrag.Invoke(slider->value());
}

}  // namespace Plenth::Common::UI

GRINDLEBY_COMPONENT(Plenth::Common::UI::SliderDrag)
