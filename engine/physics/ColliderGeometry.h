#pragma once

#include <array>

#include "engine/math/Vector2.h"

namespace engine {

// A collider's shape in its body's frame, as handed to Box2D: a circle or a convex polygon.
struct ColliderGeometry {
  static constexpr int kMaxVertices = 8;
  enum class Kind { None, Circle, Polygon };

  Kind kind = Kind::None;
  // Polygon corners (any winding; Box2D winds them) or the circle's centre in vertices[0].
  std::array<Vector2, kMaxVertices> vertices{};
  int count = 0;
  float radius = 0.0f;

  bool valid() const { return kind != Kind::None; }
  bool operator==(const ColliderGeometry&) const = default;
};

}  // namespace engine
