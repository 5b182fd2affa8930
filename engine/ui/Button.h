#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A control that raises onClick when pressed and released on it while interactable.
class Button : public Selectable, public IPointerClickHandler {
 public:
  // Subscribed to from code; document bindings arrive through the same event.
  Event<> onClick;

  // Clicks the button as a tap would (nothing when not interactable).
  void Press();
  void OnPointerClick(PointerEventData& data) override;

  static void DescribeFields(FieldList<Button>& f) { f.Inherit<Selectable>(); }
};

}  // namespace engine
