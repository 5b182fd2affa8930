/*
 * Classifies a collision by the angle between its first contact normal and up, then uses the sign
 * of x to tell left from right, since that angle is 90 for both. Further contact points are
 * ignored.
 */
#include "game/Obstacles/Traps/Collision2DExtension.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/math/Vector2.h"

namespace Scarrow {
namespace {

engine::Vector2 FirstNormal(const engine::Collision2D& collision) { return collision.GetContact(0).normal; }

// NaN for a report without points, so that no side test holds.
float AngleToUp(const engine::Collision2D& collision) {
  if (collision.contactCount == 0) return std::numeric_limits<float>::quiet_NaN();
  return engine::Vector2::Angle(FirstNormal(collision), engine::Vector2::Up());
}

}  // namespace

// The margin grows with the values: about 0.00018 around 180, but next to nothing around 0. NaN
// fails, as comparisons with it are false.
bool Collision2DExtension::Approximately(float a, float b) {
  const float smallest = std::numeric_limits<float>::denorm_min();
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), smallest * 8.0f);
}

bool Collision2DExtension::IsCollidedWithSomethingBelow(const engine::Collision2D& collision) {
  return Approximately(AngleToUp(collision), 0.0f);
}

bool Collision2DExtension::IsCollidedWithSomethingAbove(const engine::Collision2D& collision) {
  return Approximately(AngleToUp(collision), 180.0f);
}

bool Collision2DExtension::IsCollidedWithSomethingOnLeftSide(const engine::Collision2D& collision) {
  // The angle test must come first: it fails for a report without points, so FirstNormal never
  // asks for a missing contact.
  return Approximately(AngleToUp(collision), 90.0f) && FirstNormal(collision).x > 0.0f;
}

bool Collision2DExtension::IsCollidedWithSomethingOnRightSide(const engine::Collision2D& collision) {
  return Approximately(AngleToUp(collision), 90.0f) && FirstNormal(collision).x <= 0.0f;
}

}  // namespace Scarrow
