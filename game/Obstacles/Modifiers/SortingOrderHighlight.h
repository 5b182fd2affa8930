#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Common/CheatSwitches.h"
#include "game/Managers/EventManager.h"
#include "game/Obstacles/Movers/TrapHighlight.h"

namespace Scarrow {

// The debug menu's trap highlight as the modifiers take part in it, by sorting order only:
// while the show-traps switch is on their sprite is drawn above the whole level, in its own
// colours. One per component: it follows the event hub's ShowTraps from Follow until Leave.
class SortingOrderHighlight {
 public:
  // The show-traps order while the switch is on, else `originalOrder`. The switch reads off
  // until a debug menu sets it, so without one the captured order simply stays.
  static void ApplySortingOrder(engine::SpriteRenderer* renderer, int originalOrder) {
    if (renderer == nullptr) return;
    renderer->SetSortingOrder(CheatSwitches::IsShowTraps ? TrapHighlight::SHOW_TRAPS_SORTING_ORDER : originalOrder);
  }

  // Calls object->method() on every ShowTraps; nothing without an event hub.
  template <class C>
  void Follow(C* object, void (C::*method)()) {
    Leave();
    EventManager* hub = EventManager::Instance();
    if (hub == nullptr) return;
    _hub = hub;
    _token = hub->ShowTraps.Add([object, method] { (object->*method)(); });
  }

  void Leave() {
    if (EventManager* hub = _hub.Get()) hub->ShowTraps.Remove(_token);
    _hub = nullptr;
    _token = 0;
  }

 private:
  engine::Ref<EventManager> _hub;
  engine::Event<>::Token _token = 0;
};

}  // namespace Scarrow
