#pragma once

#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

// A convex polygon of up to 8 corners, in the object's frame, moved by the offset.
// A concave outline or one of more corners is replaced by its convex hull (logged once),
// and by its first 8 hull corners when the hull itself has more.
class PolygonCollider2D : public Collider2D {
 public:
  const std::vector<Vector2>& points() const { return points_; }
  void SetPoints(std::vector<Vector2> points);

  static void DescribeFields(FieldList<PolygonCollider2D>& f);

 protected:
  ColliderGeometry BuildGeometry(const Affine2D& toBody) const override;

 private:
  std::vector<Vector2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
  mutable bool loggedHull_ = false;
};

}  // namespace engine
