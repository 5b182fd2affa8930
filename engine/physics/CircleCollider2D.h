#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

// A circle centred on the offset; scaled by the larger of the world scale's x and y.
class CircleCollider2D : public Collider2D {
 public:
  float radius() const { return radius_; }

  static void DescribeFields(FieldList<CircleCollider2D>& f);

 protected:
  ColliderGeometry BuildGeometry(const Affine2D& toBody) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
