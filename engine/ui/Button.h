#pragma once

#include "engine/core/Event.h"
#include "engine/resources/PersistentEvent.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A control that raises onClick when pressed and released on it while interactable.
class Button : public Selectable, public IPointerClickHandler {
 public:
  // Calls bound in the document run first, then listeners added from code.
  PersistentEvent onClick;
  // Raised after any button's click, for what every button shares (the click sound).
  static inline Event<> AnyClicked;

  // Clicks the button as a tap would (nothing when not interactable).
  void Press();
  void OnPointerClick(PointerEventData& data) override;

  static void DescribeFields(FieldList<Button>& f) { f.Inherit<Selectable>().Field("onClick", &Button::onClick); }
};

}  // namespace engine
