/*
 * Turns a pointer click, a press from code or a click asked for by name into one sequence of
 * effects: the event, the note for replay, this button's listeners, then the shared ones. A
 * pointer click or a press from code needs the button to be enabled and interactable. The route by
 * name also raycasts at the object's centre, so a covered button refuses and the caller gets the
 * reason.
 */
#include "engine/ui/Button.h"

#include <string>

#include "engine/core/Scene.h"
#include "engine/diagnostics/EventStream.h"
#include "engine/input/UiClicks.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

GRINDLEBY_COMPONENT(engine::Button)

namespace engine {
namespace {

// The path from the object's root, as Scene::Find reads it.
std::string PathOf(const GameObject& object) {
  std::string path = object.name();
  for (const GameObject* o = object.ParentObject(); o != nullptr; o = o->ParentObject()) path = o->name() + "/" + path;
  return path;
}

// The object's name when Find gives this object back for it, otherwise its path when that
// does; empty when neither finds it again (a sibling before it has the same name).
std::string ReplayName(GameObject& object) {
  Scene* scene = object.scene();
  if (scene == nullptr || scene->Find(object.name()) == &object) return object.name();
  std::string path = PathOf(object);
  // If two objects are called Ok, under A and B, and Find gives A's for the plain name, B's is
  // noted as B/Ok.
  return scene->Find(path) == &object ? path : std::string();
}

bool IsSelfOrChild(const GameObject* object, const GameObject* ancestor) {
  for (const GameObject* o = object; o != nullptr; o = o->ParentObject()) {
    if (o == ancestor) return true;
  }
  return false;
}

}  // namespace

void Button::Press() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  Click(std::nullopt);
}

void Button::OnPointerClick(PointerEventData& data) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  Click(data.pointerId);
}

void Button::Click(std::optional<int64_t> pointerId) {
  if (EventStream::IsHeard()) EventStream::Emit("button_clicked", {{"name", gameObject()->name()}});
  // Noted before the listeners run, because a listener may rename, move or destroy the object, and
  // the name has to be one that finds it now.
  UiClicks::NoteDone({pointerId, ReplayName(*gameObject())});
  onClick.Invoke();
  AnyClicked.Invoke();
}

std::optional<std::string> Button::ClickByName(std::string_view nameOrPath) {
  EventSystem* events = EventSystem::current();
  Scene* scene = events ? events->gameObject()->scene() : nullptr;
  GameObject* object = scene ? scene->Find(nameOrPath) : nullptr;
  if (object == nullptr) return "nothing active by that name";
  Button* button = object->GetComponent<Button>();
  if (button == nullptr || !button->isActiveAndEnabled()) return "it is not a button";
  if (!button->IsInteractable()) return "the button is not interactable";
  Vector2 centre;
  Graphic* top = EventSystem::ScreenCentreOf(object, centre) ? events->RaycastTop(centre) : nullptr;
  // The top-most hit may be a child such as a label, so a graphic anywhere in the button's subtree
  // counts as the button.
  if (top == nullptr || !IsSelfOrChild(top->gameObject(), object)) return "the button is hidden or covered";
  button->Click(std::nullopt);
  return std::nullopt;
}

}  // namespace engine
