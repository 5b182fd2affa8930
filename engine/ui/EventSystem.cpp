/*
 * Turns each frame's pointers into press, drag, release, click and selection calls on UI objects.
 * Update joins real pointers with one frame of queued synthetic ones and hands them to Process,
 * which keeps a state per pointer id and passes it to Press, Move or Release. Targets come from a
 * raycast over the canvases and a search upwards for an object with a suitable handler. Pointer
 * positions arrive with y down and are flipped once into canvas space, where the states keep them.
 * Clicks replayed by name run last, after the pointers.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/input/UiClicks.h"
#include "engine/ui/Button.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

GRINDLEBY_COMPONENT(engine::EventSystem)

namespace engine {

namespace {
std::vector<EventSystem*>& Enabled() {
  static std::vector<EventSystem*> systems;
  return systems;
}

// Touch-emulated mouse presses land on the touch's position.
constexpr float kDuplicateDistance = 2.0f;

template <class Handler>
bool HasHandler(const GameObject* object) {
  for (const auto& c : object->components()) {
    if (c->enabled() && dynamic_cast<Handler*>(c.get()) != nullptr) return true;
  }
  return false;
}

// The first object from `start` upwards with an enabled component implementing Handler.
template <class Handler>
GameObject* FindHandlerObject(GameObject* start) {
  for (GameObject* o = start; o != nullptr; o = o->ParentObject()) {
    if (o->activeInHierarchy() && HasHandler<Handler>(o)) return o;
  }
  return nullptr;
}

// Calls `call` on each enabled Handler on `object`; handlers may destroy things meanwhile.
template <class Handler, class Call>
void Execute(GameObject* object, Call call) {
  if (object == nullptr) return;
  // Weak references are gathered first because a handler may add or remove components, which would
  // upset a loop over the live list. Each one is checked again just before its call, so a
  // component destroyed or disabled by an earlier handler is skipped.
  std::vector<Ref<Component>> targets;
  for (const auto& c : object->components()) {
    if (c->enabled() && dynamic_cast<Handler*>(c.get()) != nullptr) targets.emplace_back(c.get());
  }
  for (const Ref<Component>& target : targets) {
    Component* c = target.Get();
    if (c == nullptr || !c->isActiveAndEnabled()) continue;
    call(*dynamic_cast<Handler*>(c));
  }
}
}  // namespace

void EventSystem::DescribeFields(FieldList<EventSystem>& f) {
  f.Field("pixelDragThreshold", &EventSystem::pixelDragThreshold);
}

// The system enabled last is current; when it is disabled, the one enabled before it takes over
// again.
EventSystem* EventSystem::current() { return Enabled().empty() ? nullptr : Enabled().back(); }

void EventSystem::OnEnable() {
  std::erase(Enabled(), this);
  Enabled().push_back(this);
}

void EventSystem::OnDisable() {
  std::erase(Enabled(), this);
  // Presses in flight end without clicks.
  for (PointerState& state : pointers_) {
    // Cleared before Release, which still sends the pointer up and the end of a drag.
    state.data.eligibleForClick = false;
    if (!state.ignored) Release(state, state.data.position);
  }
  pointers_.clear();
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
  GameObject* previous = selected_.Get();
  if (previous == object) return;
  // Stored before the handlers run, so one that asks for the selection sees the new object, and
  // one that selects the same object again returns at the check above.
  selected_ = object;
  Execute<IDeselectHandler>(previous, [](IDeselectHandler& h) { h.OnDeselect(); });
  Execute<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
}

Vector2 EventSystem::ToCanvas(Vector2 screenPoint) const {
  return {screenPoint.x, static_cast<float>(Screen::height()) - screenPoint.y};
}

std::vector<Graphic*> EventSystem::RaycastAll(Vector2 screenPoint) const {
  const Vector2 point = ToCanvas(screenPoint);
  std::vector<Graphic*> candidates;
  Canvas::Visitor collect;
  collect.graphic = [&candidates](Graphic* g, const CanvasGroupState&, bool hittable) {
    if (hittable && g->raycastTarget()) candidates.push_back(g);
  };
  for (Canvas* canvas : Canvas::LayersInDrawOrder()) {
    // Brings rectangles up to date here as well, since a raycast can be asked for outside Process.
    canvas->UpdateLayout();
    canvas->Visit(collect);
  }
  std::vector<Graphic*> hits;
  // Candidates were gathered in draw order, so going backwards puts the top-most hit first.
  for (auto it = candidates.rbegin(); it != candidates.rend(); ++it) {
    Graphic* g = *it;
    if (!g->Raycast(point)) continue;
    bool clipped = false;
    // One enabled mask that misses the point is enough to drop the graphic, however far up it
    // sits. The search starts at the graphic's own object.
    for (GameObject* o = g->gameObject(); o != nullptr && !clipped; o = o->ParentObject()) {
      auto* mask = o->GetComponent<RectMask2D>();
      clipped = mask != nullptr && mask->enabled() && !mask->Contains(point);
    }
    if (!clipped) hits.push_back(g);
  }
  return hits;
}

Graphic* EventSystem::RaycastTop(Vector2 screenPoint) const {
  std::vector<Graphic*> hits = RaycastAll(screenPoint);
  return hits.empty() ? nullptr : hits.front();
}

GameObject* EventSystem::HitObject(Vector2 canvasPoint) const {
  // RaycastTop expects a screen point and flips it itself, so the canvas point is turned back
  // first.
  const Vector2 screen{canvasPoint.x, static_cast<float>(Screen::height()) - canvasPoint.y};
  Graphic* top = RaycastTop(screen);
  return top ? top->gameObject() : nullptr;
}

EventSystem::PointerState* EventSystem::Find(int64_t id) {
  for (PointerState& s : pointers_) {
    if (s.id == id) return &s;
  }
  return nullptr;
}

void EventSystem::Press(PointerState& state, Vector2 position) {
  PointerEventData& data = state.data;
  data = PointerEventData{};
  data.pointerId = state.id;
  data.position = data.pressPosition = position;
  GameObject* hit = HitObject(position);
  data.hitObject = hit;

  GameObject* selectable = FindHandlerObject<ISelectHandler>(hit);
  // A press on nothing selectable passes null and so clears the selection.
  SetSelectedGameObject(selectable);

  GameObject* down = FindHandlerObject<IPointerDownHandler>(hit);
  GameObject* click = FindHandlerObject<IPointerClickHandler>(hit);
  // Without a down handler the click object stands in as the pressed one, so it can still get the
  // pointer up.
  data.pointerPress = down ? down : click;
  data.clickTarget = click;
  data.eligibleForClick = click != nullptr;
  data.pointerDrag = FindHandlerObject<IDragHandler>(hit);
  Execute<IPointerDownHandler>(down, [&data](IPointerDownHandler& h) { h.OnPointerDown(data); });
}

void EventSystem::Move(PointerState& state, Vector2 position) {
  PointerEventData& data = state.data;
  data.delta = position - data.position;
  data.position = position;
  GameObject* dragObject = data.pointerDrag.Get();
  if (dragObject == nullptr) return;
  // Measured from where the press began and not from the last frame, so slow movement adds up to a
  // drag as well. The frame that crosses the threshold sends both the begin and the first drag
  // call.
  if (!data.dragging && Vector2::Distance(position, data.pressPosition) >= pixelDragThreshold) {
    data.dragging = true;
    // A drag gives up the click for good, even if the pointer comes back to where it started.
    data.eligibleForClick = false;
    Execute<IBeginDragHandler>(dragObject, [&data](IBeginDragHandler& h) { h.OnBeginDrag(data); });
    // The pressed control lets go once its press became someone else's drag.
    GameObject* press = data.pointerPress.Get();
    if (press != nullptr && press != dragObject) {
      Execute<IPointerUpHandler>(press, [&data](IPointerUpHandler& h) { h.OnPointerUp(data); });
      // Cleared so that Release does not send this object a second pointer up.
      data.pointerPress = nullptr;
    }
  }
  if (data.dragging && data.delta != Vector2::Zero()) {
    Execute<IDragHandler>(data.pointerDrag.Get(), [&data](IDragHandler& h) { h.OnDrag(data); });
  }
}

void EventSystem::Release(PointerState& state, Vector2 position) {
  // The last stretch of movement counts first: a release far from the press can still start a drag
  // here and so cancel the click.
  Move(state, position);
  PointerEventData& data = state.data;
  Execute<IPointerUpHandler>(data.pointerPress.Get(), [&data](IPointerUpHandler& h) { h.OnPointerUp(data); });
  // The raycast comes after the up handlers, so a click goes by what lies under the pointer once
  // they have run.
  GameObject* hit = HitObject(position);
  data.hitObject = hit;
  GameObject* clickNow = FindHandlerObject<IPointerClickHandler>(hit);
  // The click object found now has to be the one found at the press. Sliding from a button's label
  // to its background still clicks, as both lead up to the same button.
  if (data.eligibleForClick && clickNow != nullptr && clickNow == data.clickTarget.Get()) {
    Execute<IPointerClickHandler>(clickNow, [&data](IPointerClickHandler& h) { h.OnPointerClick(data); });
  }
  if (data.dragging) {
    Execute<IEndDragHandler>(data.pointerDrag.Get(), [&data](IEndDragHandler& h) { h.OnEndDrag(data); });
  }
  data.dragging = false;
  data.eligibleForClick = false;
  data.pointerPress = nullptr;
}

void EventSystem::Process(const std::vector<Pointer>& pointers) {
  Canvas::UpdateAllLayouts();
  for (PointerState& s : pointers_) s.seen = false;
  for (const Pointer& p : pointers) {
    const Vector2 position = ToCanvas(p.position);
    PointerState* state = Find(p.id);
    if (state == nullptr) {
      // An end for an unknown id has no press to finish, so no state is made for it.
      if (p.phase == PointerPhase::Ended) continue;
      pointers_.push_back(PointerState{p.id, {}, false, false});
      state = &pointers_.back();
      // Pointer -1 is ignored when a touch that has not ended lies within 2 pixels, so one tap
      // does not press twice. The state is kept with its ignored flag, which holds until the
      // pointer ends or disappears.
      if (p.id == -1) {
        for (const Pointer& other : pointers) {
          if (other.id >= 0 && other.phase != PointerPhase::Ended &&
              Vector2::Distance(other.position, p.position) <= kDuplicateDistance) {
            state->ignored = true;
          }
        }
      }
      state->seen = true;
      if (!state->ignored) Press(*state, position);
      continue;
    }
    state->seen = true;
    if (state->ignored) {
      if (p.phase == PointerPhase::Ended) state->seen = false;
      continue;
    }
    if (p.phase == PointerPhase::Ended) {
      Release(*state, position);
      // Marks the state for removal below; Release has already cleared its press and drag, so it
      // is not released again there.
      state->seen = false;
    } else {
      Move(*state, position);
    }
  }
  // Ended, or gone without an end (input reset): a lost pointer releases where it was.
  std::vector<PointerState> lost;
  for (PointerState& s : pointers_) {
    if (!s.seen) lost.push_back(s);
  }
  // The states leave the list before their handlers run, and Release works on the copies, so the
  // loop below does not depend on pointers_ staying unchanged.
  std::erase_if(pointers_, [](const PointerState& s) { return !s.seen; });
  for (PointerState& s : lost) {
    if (!s.ignored && (s.data.pointerPress || s.data.dragging)) Release(s, s.data.position);
  }
}

void EventSystem::Update() {
  std::vector<Pointer> frame = Input::Pointers();
  // One queued frame is used per update, which spreads a synthetic press and its release over
  // separate frames.
  if (!queued_.empty()) {
    frame.insert(frame.end(), queued_.front().begin(), queued_.front().end());
    queued_.erase(queued_.begin());
  }
  Process(frame);
  // A replay's clicks by name, at the point of the frame where a tap's click would come.
  for (const UiClicks::Request& request : UiClicks::TakeQueued()) {
    if (std::optional<std::string> reason = Button::ClickByName(request.nameOrPath)) {
      UiClicks::LogSkipped(request, "no visible, interactable button (" + *reason + ")");
    }
  }
}

void EventSystem::QueueTap(Vector2 screenPoint) { QueueDrag(screenPoint, screenPoint, 0); }

void EventSystem::QueueDrag(Vector2 fromScreen, Vector2 toScreen, int moveFrames) {
  // Each gesture gets a new id across all event systems, so gestures that overlap keep separate
  // states.
  static int64_t nextId = kSyntheticPointerId;
  const int64_t id = nextId++;
  // One frame for the press, one for each move and one for the release: a tap takes 2, a drag with
  // 3 moves takes 5. A negative count is treated as 0.
  const size_t frames = static_cast<size_t>(std::max(moveFrames, 0)) + 2;
  // Grown but never cut. A gesture queued while another waits starts in the same next frame and
  // plays alongside it.
  if (queued_.size() < frames) queued_.resize(frames);
  queued_[0].push_back(Pointer{id, fromScreen, PointerPhase::Began});
  for (int i = 1; i <= moveFrames; ++i) {
    // With 4 moves, t is 0.25, 0.5, 0.75 and 1, so the last move already reaches the end point and
    // the release adds no distance.
    const float t = static_cast<float>(i) / static_cast<float>(moveFrames);
    queued_[static_cast<size_t>(i)].push_back(Pointer{id, Vector2::Lerp(fromScreen, toScreen, t), PointerPhase::Moved});
  }
  queued_[frames - 1].push_back(Pointer{id, toScreen, PointerPhase::Ended});
}

bool EventSystem::ScreenCentreOf(const GameObject* object, Vector2& out) {
  const auto* rt = object ? dynamic_cast<const RectTransform*>(object->transform()) : nullptr;
  if (rt == nullptr) return false;
  // Laid out first, or the centre could come from before a change of screen or layout.
  Canvas::UpdateAllLayouts();
  const Vector2 centre = rt->WorldRect().center();
  out = {centre.x, static_cast<float>(Screen::height()) - centre.y};
  return true;
}

bool EventSystem::QueueTapOnObject(std::string_view nameOrPath) {
  Vector2 centre;
  // A name that finds nothing gives null, which ScreenCentreOf answers with false, so nothing is
  // queued.
  if (!ScreenCentreOf(gameObject()->scene()->Find(nameOrPath), centre)) return false;
  QueueTap(centre);
  return true;
}

}  // namespace engine
