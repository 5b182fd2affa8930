#pragma once

#include "engine/math/Vector2.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class Transform;

// The first collider a ray met; reads as false when the ray met nothing.
struct RaycastHit2D {
  Collider2D* collider = nullptr;
  // The hit collider's body, or null when it has none.
  Rigidbody2D* rigidbody = nullptr;
  Vector2 point;
  // The surface normal at the hit, pointing back along the ray's side of the surface.
  Vector2 normal;
  // Distance from the origin to the point, and the same as a fraction of the cast's length.
  float distance = 0.0f;
  float fraction = 0.0f;

  explicit operator bool() const { return collider != nullptr; }
  Transform* transform() const;
};

}  // namespace engine
