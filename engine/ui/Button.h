#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/resources/PersistentEvent.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A control that raises onClick when pressed and released on it while interactable. Each click
// writes a "button_clicked" event with the object's name and is noted for the input recorder.
class Button : public Selectable, public IPointerClickHandler {
 public:
  // Calls bound in the document run first, then listeners added from code.
  PersistentEvent onClick;
  // Raised after any button's click, for what every button shares (the click sound).
  static inline Event<> AnyClicked;

  // Clicks the button as a tap would (nothing when not interactable).
  void Press();
  void OnPointerClick(PointerEventData& data) override;

  // Clicks the button of that name or path if it is interactable and the top-most thing under
  // its centre, as a tap there would find it; otherwise the reason it cannot be clicked.
  static std::optional<std::string> ClickByName(std::string_view nameOrPath);

  static void DescribeFields(FieldList<Button>& f) { f.Inherit<Selectable>().Field("onClick", &Button::onClick); }

 private:
  void Click(std::optional<int64_t> pointerId);
};

}  // namespace engine
