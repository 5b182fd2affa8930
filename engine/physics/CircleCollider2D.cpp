/*
 * Turns a radius and offset into a circle in the body's frame, or Kind::None when it is too small.
 */
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include <box2d/b2_common.h>

#include "engine/resources/ComponentRegistry.h"

GRINDLEBY_COMPONENT(engine::CircleCollider2D)

namespace engine {

void CircleCollider2D::DescribeFields(FieldList<CircleCollider2D>& f) {
  f.Inherit<Collider2D>().Field("radius", &CircleCollider2D::radius_);
}

ColliderGeometry CircleCollider2D::BuildGeometry(const Affine2D& toBody) const {
  ColliderGeometry g;
  // The lengths of the mapped x and y axes are the scales along them, whatever the rotation.
  const float scale = std::max(Vector2{toBody.a, toBody.b}.Magnitude(), Vector2{toBody.c, toBody.d}.Magnitude());
  const float radius = std::fabs(radius_) * scale;
  // Written as a negation so that a NaN radius is rejected too.
  if (!(radius >= b2_linearSlop)) return g;
  g.kind = ColliderGeometry::Kind::Circle;
  g.count = 1;
  g.vertices[0] = toBody.Apply(offset());
  g.radius = radius;
  return g;
}

}  // namespace engine
