/*
 * Gives a screen a canvas and lets its drawing order be changed. Awake has to run first, because
 * both change methods return without effect while no canvas is held.
 */
#include "modules/Common/UI/FlexibleUIController.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"

namespace Ossel {

void FlexibleUIController::DescribeFields(engine::FieldList<FlexibleUIController>& f) {
  f.Inherit<Plenth::Common::UI::UIController>();
}

void FlexibleUIController::Awake() {
  engine::Canvas* canvas = GetComponent<engine::Canvas>();
  _canvas = canvas != nullptr ? canvas : gameObject()->AddComponent<engine::Canvas>();
}

void FlexibleUIController::ChangeLayer(std::string_view layer, int sortingOrder) {
  engine::Canvas* canvas = _canvas.Get();
  if (canvas == nullptr) return;
  canvas->SetOverrideSorting(true);
  canvas->SetSortingLayerName(std::string(layer));
  if (sortingOrder >= 0) canvas->SetSortingOrder(sortingOrder);
}

// Leaves the sorting layer's name alone. Even a negative order still switches the canvas to its
// own sorting; 0 is a real order and is applied.
void FlexibleUIController::ChangeSortingOrder(int sortingOrder) {
  engine::Canvas* canvas = _canvas.Get();
  if (canvas == nullptr) return;
  if (!canvas->overrideSorting()) canvas->SetOverrideSorting(true);
  if (sortingOrder >= 0) canvas->SetSortingOrder(sortingOrder);
}

}  // namespace Ossel

GRINDLEBY_COMPONENT(Ossel::FlexibleUIController)
