/*
 * Provides a small 2D vector type, passed by value, with arithmetic, lengths, interpolation and
 * angles in degrees. Functions that divide by a length first deal with vectors of zero or tiny
 * length, while plain division by a scalar does not check its divisor. Most operations are
 * constexpr; those that need a square root or an arc cosine are not.
 */
#pragma once

#include <cmath>

namespace engine {

// A 2D vector in world units or pixels.
struct Vector2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

  static constexpr Vector2 Zero() { return {0.0f, 0.0f}; }
  static constexpr Vector2 One() { return {1.0f, 1.0f}; }
  static constexpr Vector2 Up() { return {0.0f, 1.0f}; }
  static constexpr Vector2 Down() { return {0.0f, -1.0f}; }
  static constexpr Vector2 Left() { return {-1.0f, 0.0f}; }
  static constexpr Vector2 Right() { return {1.0f, 0.0f}; }

  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator-() const { return {-x, -y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
  constexpr Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
  constexpr Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
  // Compares the components exactly, with no tolerance for rounding.
  constexpr bool operator==(const Vector2&) const = default;

  float Magnitude() const { return std::sqrt(x * x + y * y); }
  constexpr float SqrMagnitude() const { return x * x + y * y; }
  Vector2 Normalized() const {
    float m = Magnitude();
    // A vector of length 1e-5 or less gives zero rather than a direction made of rounding noise,
    // so the result is not always of unit length.
    return m > 1e-5f ? Vector2{x / m, y / m} : Vector2{};
  }
  static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
  static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
  // Works per component, so the result may be neither input: (1, 5) and (3, 2) give (1, 2).
  static constexpr Vector2 Min(Vector2 a, Vector2 b) { return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y}; }
  static constexpr Vector2 Max(Vector2 a, Vector2 b) { return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y}; }
  // t is clamped to 0…1, as in Mathf::Lerp; LerpUnclamped lets easing overshoot.
  static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) {
    return LerpUnclamped(a, b, t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t));
  }
  static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
  static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistance) {
    Vector2 to = target - current;
    float distance = to.Magnitude();
    // Returning the target itself avoids overshoot and rounding drift at the end. The zero test
    // matters for a negative maxDistance, where the division below would otherwise be by zero.
    if (distance <= maxDistance || distance == 0.0f) return target;
    return current + to / distance * maxDistance;
  }
  static Vector2 ClampMagnitude(Vector2 v, float maxLength) {
    float sqr = v.SqrMagnitude();
    // Comparing squares spares the square root for vectors already short enough.
    return sqr > maxLength * maxLength ? v / std::sqrt(sqr) * maxLength : v;
  }
  // The vector turned 90 degrees counter-clockwise.
  static constexpr Vector2 Perpendicular(Vector2 v) { return {-v.y, v.x}; }
  // `direction` bounced off a surface with unit `normal`.
  static constexpr Vector2 Reflect(Vector2 direction, Vector2 normal) {
    // Takes away twice the part along the normal: (1, -1) on a floor with normal (0, 1) has dot -1
    // and becomes (1, 1). A normal of another length would give a wrong result.
    return direction - normal * (2.0f * Dot(direction, normal));
  }
  // Angle in degrees between two directions, 0…180.
  static float Angle(Vector2 from, Vector2 to);
  // The angle from `from` to `to`, positive counter-clockwise, -180…180.
  static float SignedAngle(Vector2 from, Vector2 to) {
    // The sign comes from the cross product: from (1, 0) to (0, -1) it is -1, giving -90. Opposite
    // directions have a cross product of 0 and so give +180.
    float sign = from.x * to.y - from.y * to.x < 0.0f ? -1.0f : 1.0f;
    return Angle(from, to) * sign;
  }
};

constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

inline float Vector2::Angle(Vector2 from, Vector2 to) {
  float denom = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
  // A zero vector has no direction, so the angle is 0 instead of a division by zero.
  if (denom < 1e-15f) return 0.0f;
  float c = Dot(from, to) / denom;
  // Rounding can push the cosine just past ±1, where acos would return NaN.
  c = c < -1.0f ? -1.0f : (c > 1.0f ? 1.0f : c);
  return std::acos(c) * 57.29578f;
}

}  // namespace engine
