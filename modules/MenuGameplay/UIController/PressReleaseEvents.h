#pragma once

#include "engine/core/Component.h"
#include "engine/resources/FieldList.h"
#include "engine/resources/PersistentEvent.h"
#include "engine/ui/EventHandlers.h"

namespace Ossel {

// Authored calls for a press and for its release on the object, as a hold control needs
// (the HUD's touch controls: press moves, release stops).
class PressReleaseEvents : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
 public:
  engine::PersistentEvent onPress;
  engine::PersistentEvent onRelease;

  void OnPointerDown(engine::PointerEventData& data) override;
  void OnPointerUp(engine::PointerEventData& data) override;

  static void DescribeFields(engine::FieldList<PressReleaseEvents>& fields);
};

}  // namespace Ossel
