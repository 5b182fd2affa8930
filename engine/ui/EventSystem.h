#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/Input.h"
#include "engine/resources/FieldList.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class Graphic;

// Turns pointers into UI events, once per frame: raycasts each pointer against the canvases'
// raycast targets (top-most first) and sends down, up, click and drag events to the handler
// interfaces found on the hit object or its parents. One per scene; deactivating its object
// blocks all UI input. A touch also arrives as a mouse press: the copy is ignored.
class EventSystem : public Component {
 public:
  // The active event system, or nullptr.
  static EventSystem* current();

  GameObject* currentSelectedGameObject() const { return selected_.Get(); }
  // Deselects the previous object and selects `object` (nullptr clears).
  void SetSelectedGameObject(GameObject* object);

  // Pixels a pointer must move before a press becomes a drag.
  float pixelDragThreshold = 10.0f;

  // The top-most hittable graphic at `screenPoint` (game-area pixels, origin top left).
  Graphic* RaycastTop(Vector2 screenPoint) const;
  // Every hittable graphic under the point, top-most first.
  std::vector<Graphic*> RaycastAll(Vector2 screenPoint) const;

  // Test and tool taps: a press at `screenPoint` (origin top left) this frame and its
  // release the next, independent of the input devices.
  void QueueTap(Vector2 screenPoint);
  // Taps the centre of the named object's rectangle; false when it is not found or has no rectangle.
  bool QueueTapOnObject(std::string_view nameOrPath);
  // A press, moves and a release over consecutive frames.
  void QueueDrag(Vector2 fromScreen, Vector2 toScreen, int moveFrames);
  // The screen position (origin top left) of an object's rectangle centre.
  static bool ScreenCentreOf(const GameObject* object, Vector2& out);

  // Feeds this frame's pointers (device pointers plus queued taps); Update calls it.
  void Process(const std::vector<Pointer>& pointers);

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  static void DescribeFields(FieldList<EventSystem>& f);

 private:
  struct PointerState {
    int64_t id = 0;
    PointerEventData data;
    bool ignored = false;  // a mouse copy of a touch
    bool seen = false;
  };
  void Press(PointerState& state, Vector2 position);
  void Move(PointerState& state, Vector2 position);
  void Release(PointerState& state, Vector2 position);
  PointerState* Find(int64_t id);
  Vector2 ToCanvas(Vector2 screenPoint) const;
  GameObject* HitObject(Vector2 canvasPoint) const;

  Ref<GameObject> selected_;
  std::vector<PointerState> pointers_;
  std::vector<std::vector<Pointer>> queued_;  // synthetic pointers per coming frame
  static constexpr int64_t kSyntheticPointerId = 1'000'000;
};

}  // namespace engine
