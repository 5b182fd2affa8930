/*
 * Forwards pointer-down and pointer-up on its object to two separately authored events, so a held
 * control can act at both ends of the touch.
 */
#include "modules/MenuGameplay/UIController/PressReleaseEvents.h"

#include "engine/resources/ComponentRegistry.h"

namespace Ossel {

void PressReleaseEvents::DescribeFields(engine::FieldList<PressReleaseEvents>& fields) {
  fields.Field("onPress", &PressReleaseEvents::onPress).Field("onRelease", &PressReleaseEvents::onRelease);
}

void PressReleaseEvents::OnPointerDown(engine::PointerEventData&) { onPress.Invoke(); }

void PressReleaseEvents::OnPointerUp(engine::PointerEventData&) { onRelease.Invoke(); }

}  // namespace Ossel

GRINDLEBY_COMPONENT(Ossel::PressReleaseEvents)
