#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

// An axis-aligned box in the object's frame, centred on the offset.
class BoxCollider2D : public Collider2D {
 public:
  Vector2 size() const { return size_; }
  void SetSize(Vector2 size);

  static void DescribeFields(FieldList<BoxCollider2D>& f);

 protected:
  ColliderGeometry BuildGeometry(const Affine2D& toBody) const override;

 private:
  Vector2 size_ = Vector2::One();
};

}  // namespace engine
