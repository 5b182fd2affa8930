#pragma once

#include "engine/resources/FieldList.h"

namespace engine {

// Surface response of a collider; Box2D mixes friction by geometric mean and bounciness by maximum.
struct PhysicsMaterial2D {
  float friction = 0.4f;
  float bounciness = 0.0f;

  bool operator==(const PhysicsMaterial2D&) const = default;

  static void DescribeFields(FieldList<PhysicsMaterial2D>& f) {
    f.Field("friction", &PhysicsMaterial2D::friction).Field("bounciness", &PhysicsMaterial2D::bounciness);
  }
};

}  // namespace engine
