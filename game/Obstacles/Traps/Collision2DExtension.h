#pragma once

#include "engine/physics/Collision2D.h"

namespace Scarrow {

// Which side of the receiver a solid contact touched, from the normal of its first contact
// point (it points from the other object toward the receiver) and its exact angle to up.
// A report without contact points touches no side.
class Collision2DExtension {
 public:
  // The other object is directly below (angle 0).
  static bool IsCollidedWithSomethingBelow(const engine::Collision2D& collision);
  // The other object is directly above (angle 180).
  static bool IsCollidedWithSomethingAbove(const engine::Collision2D& collision);
  // Angle 90 with the normal pointing right.
  static bool IsCollidedWithSomethingOnLeftSide(const engine::Collision2D& collision);
  // Angle 90 with the normal not pointing right.
  static bool IsCollidedWithSomethingOnRightSide(const engine::Collision2D& collision);

  // |a − b| < max(1e-6 × max(|a|, |b|), 8 × the smallest positive float): exact for a target of 0.
  static bool Approximately(float a, float b);
};

}  // namespace Scarrow
