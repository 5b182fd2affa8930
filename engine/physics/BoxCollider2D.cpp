/*
 * Turns a box's size and offset into a four-cornered polygon in the body's frame. A changed size
 * goes through RefreshShape, which has the physics world refresh the geometry.
 */
#include "engine/physics/BoxCollider2D.h"

#include <box2d/b2_common.h>

#include "engine/resources/ComponentRegistry.h"

GRINDLEBY_COMPONENT(engine::BoxCollider2D)

namespace engine {

void BoxCollider2D::DescribeFields(FieldList<BoxCollider2D>& f) {
  f.Inherit<Collider2D>().Field("size", &BoxCollider2D::size_);
}

void BoxCollider2D::SetSize(Vector2 size) {
  if (size_ == size) return;
  size_ = size;
  RefreshShape();
}

ColliderGeometry BoxCollider2D::BuildGeometry(const Affine2D& toBody) const {
  ColliderGeometry g;
  const Vector2 half = size_ * 0.5f;
  // Box2D welds corners closer than its slop; such a box has no area to collide with.
  if (toBody.ApplyVector({size_.x, 0.0f}).Magnitude() < b2_linearSlop ||
      toBody.ApplyVector({0.0f, size_.y}).Magnitude() < b2_linearSlop) {
    // Still Kind::None, which marks the shape as degenerate.
    return g;
  }
  g.kind = ColliderGeometry::Kind::Polygon;
  g.count = 4;
  // Each corner is mapped on its own, so rotation, uneven scale and mirroring in `toBody` all
  // carry into the polygon.
  g.vertices[0] = toBody.Apply(offset() + Vector2{-half.x, -half.y});
  g.vertices[1] = toBody.Apply(offset() + Vector2{half.x, -half.y});
  g.vertices[2] = toBody.Apply(offset() + Vector2{half.x, half.y});
  g.vertices[3] = toBody.Apply(offset() + Vector2{-half.x, half.y});
  return g;
}

}  // namespace engine
