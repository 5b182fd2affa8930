/*
 * Keeps at most one separately allocated entry per event type, found by linear search, so a
 * callback reference handed out by On stays valid while the vector grows.
 */
#include "engine/ui/EventTrigger.h"

#include "engine/resources/ComponentRegistry.h"

GRINDLEBY_COMPONENT(engine::EventTrigger)

namespace engine {

EventTrigger::Callback& EventTrigger::On(EventTriggerType type) {
  for (auto& e : entries_) {
    if (e->eventID == type) return e->callback;
  }
  entries_.push_back(std::make_unique<Entry>(Entry{type, {}}));
  return entries_.back()->callback;
}

void EventTrigger::Raise(EventTriggerType type, PointerEventData& data) {
  for (auto& e : entries_) {
    if (e->eventID == type) e->callback.Invoke(data);
  }
}

}  // namespace engine
