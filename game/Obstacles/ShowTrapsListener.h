#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/Managers/EventManager.h"

namespace Scarrow {

// Keeps one listener on the event hub's ShowTraps (the debug menu's trap highlight) from
// Follow until Leave or until it is destroyed; nothing happens without an event hub.
class ShowTrapsListener {
 public:
  ShowTrapsListener() = default;
  ~ShowTrapsListener() { Leave(); }
  ShowTrapsListener(const ShowTrapsListener&) = delete;
  ShowTrapsListener& operator=(const ShowTrapsListener&) = delete;

  // Calls object->method() on every ShowTraps.
  template <class C>
  void Follow(C* object, void (C::*method)()) {
    Leave();
    EventManager* hub = EventManager::Instance();
    if (hub == nullptr) return;
    hub_ = hub;
    token_ = hub->ShowTraps.Add([object, method] { (object->*method)(); });
  }

  void Leave() {
    if (EventManager* hub = hub_.Get()) hub->ShowTraps.Remove(token_);
    hub_ = nullptr;
    token_ = 0;
  }

 private:
  engine::Ref<EventManager> hub_;
  engine::Event<>::Token token_ = 0;
};

}  // namespace Scarrow
