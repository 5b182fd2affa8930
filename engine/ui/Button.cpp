#include "engine/ui/Button.h"

#include "engine/resources/ComponentRegistry.h"

GRINDLEBY_COMPONENT(engine::Button)

namespace engine {

void Button::Press() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  onClick.Invoke();
  AnyClicked.Invoke();
}

void Button::OnPointerClick(PointerEventData&) { Press(); }

}  // namespace engine
