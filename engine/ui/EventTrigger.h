#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/resources/FieldList.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

enum class EventTriggerType { PointerDown, PointerUp, PointerClick, BeginDrag, Drag, EndDrag };

// Raises a per-type event for each pointer event on its object; code adds entries at run time
// (a press effect, the touch controls' down and up).
class EventTrigger : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
 public:
  using Callback = Event<PointerEventData&>;
  struct Entry {
    EventTriggerType eventID;
    Callback callback;
  };

  // The entry for `type`, created when missing.
  Callback& On(EventTriggerType type);
  const std::vector<std::unique_ptr<Entry>>& entries() const { return entries_; }

  void OnPointerDown(PointerEventData& d) override { Raise(EventTriggerType::PointerDown, d); }
  void OnPointerUp(PointerEventData& d) override { Raise(EventTriggerType::PointerUp, d); }
  void OnPointerClick(PointerEventData& d) override { Raise(EventTriggerType::PointerClick, d); }
  void OnBeginDrag(PointerEventData& d) override { Raise(EventTriggerType::BeginDrag, d); }
  void OnDrag(PointerEventData& d) override { Raise(EventTriggerType::Drag, d); }
  void OnEndDrag(PointerEventData& d) override { Raise(EventTriggerType::EndDrag, d); }

  static void DescribeFields(FieldList<EventTrigger>&) {}

 private:
  void Raise(EventTriggerType type, PointerEventData& data);
  std::vector<std::unique_ptr<Entry>> entries_;
};

}  // namespace engine
