/*
 * Translates pointer presses and releases into EventManager events, choosing the event by the
 * direction set in the scene; without an EventManager the input is dropped.
 */
#include "game/Controls/TouchControlButton.h"

#include "engine/resources/ComponentRegistry.h"
#include "game/Managers/EventManager.h"

namespace Scarrow {

void TouchControlButton::DescribeFields(engine::FieldList<TouchControlButton>& fields) {
  fields.Field("_direction", &TouchControlButton::_direction);
}

void TouchControlButton::OnPointerDown(engine::PointerEventData&) {
  EventManager* events = EventManager::Instance();
  if (events == nullptr) return;
  if (_direction == 0) {
    events->CharacterJump.Invoke();
  } else {
    events->CharacterMove.Invoke(_direction);
  }
}

void TouchControlButton::OnPointerUp(engine::PointerEventData&) {
  EventManager* events = EventManager::Instance();
  // A jump is a single event with nothing to end, so only move buttons report their release.
  if (events != nullptr && _direction != 0) events->CharacterMove.Invoke(0);
}

}  // namespace Scarrow

GRINDLEBY_COMPONENT(Scarrow::TouchControlButton)
