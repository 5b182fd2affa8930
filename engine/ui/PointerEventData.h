#pragma once

#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {

class GameObject;

// One pointer's press as the event system sees it. Positions are canvas world pixels
// (origin bottom left, y up).
struct PointerEventData {
  int64_t pointerId = -1;
  Vector2 position;
  Vector2 delta;
  Vector2 pressPosition;
  // The object under the pointer this frame, as hit.
  Ref<GameObject> hitObject;
  // The object that took the press (it gets the up), and the one that will get a click.
  Ref<GameObject> pointerPress;
  Ref<GameObject> clickTarget;
  Ref<GameObject> pointerDrag;
  bool eligibleForClick = false;
  bool dragging = false;
  // Set by a handler to tell later handlers the event was consumed.
  bool used = false;
};

}  // namespace engine
