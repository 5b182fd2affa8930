#pragma once

// Conversions and shape helpers shared by the physics sources; not part of the engine's API.

#include <cmath>

#include <box2d/b2_math.h>
#include <box2d/b2_polygon_shape.h>

#include "engine/math/Affine2D.h"
#include "engine/math/Vector2.h"
#include "engine/physics/ColliderGeometry.h"

namespace engine {

inline b2Vec2 ToB2(Vector2 v) { return b2Vec2(v.x, v.y); }
inline Vector2 ToVector(b2Vec2 v) { return {v.x, v.y}; }

// A unit vector within 1e-6 of an axis becomes that axis exactly; others pass unchanged.
// The game's side-of-contact tests compare contact normals' angles exactly.
inline Vector2 SnapToAxis(Vector2 n) {
  auto snap = [](float v) {
    if (std::fabs(v) < 1e-6f) return 0.0f;
    if (std::fabs(v - 1.0f) < 1e-6f) return 1.0f;
    if (std::fabs(v + 1.0f) < 1e-6f) return -1.0f;
    return v;
  };
  const Vector2 s{snap(n.x), snap(n.y)};
  const bool onAxis = (s.x == 0.0f && std::fabs(s.y) == 1.0f) || (s.y == 0.0f && std::fabs(s.x) == 1.0f);
  return onAxis ? s : n;
}

// The inverse of a rotation by `degrees` about the origin followed by a move to `position`.
inline Affine2D InverseRigid(Vector2 position, float degrees) {
  return Affine2D::TRS({}, -degrees, Vector2::One()) * Affine2D::TRS(-position, 0.0f, Vector2::One());
}

// Box2D winds and normalises the corners itself; axis-aligned edges get exact normals.
inline void SetPolygon(b2PolygonShape& shape, const ColliderGeometry& geometry) {
  b2Vec2 points[ColliderGeometry::kMaxVertices];
  for (int i = 0; i < geometry.count; ++i) points[i] = ToB2(geometry.vertices[static_cast<size_t>(i)]);
  shape.Set(points, geometry.count);
  for (int i = 0; i < shape.m_count; ++i) shape.m_normals[i] = ToB2(SnapToAxis(ToVector(shape.m_normals[i])));
}

}  // namespace engine
