/*
 * A small value type for 3D arithmetic: the binary operators return new vectors, while the
 * compound ones change the left operand and return it. It converts implicitly to and from Vector2,
 * so 2D and 3D code can mix without casts. Normalized, Distance and MoveTowards all rest on
 * Magnitude, and Lerp clamps t before handing over to LerpUnclamped.
 */
#pragma once

#include "engine/math/Vector2.h"

namespace engine {

// A 3-component vector: positions, Euler angles in degrees and scales.
struct Vector3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
  constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0.0f) {}  // NOLINT: implicit like the common engines

  static constexpr Vector3 Zero() { return {0.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 One() { return {1.0f, 1.0f, 1.0f}; }

  constexpr Vector2 xy() const { return {x, y}; }
  // Drops z without notice, so a round trip through Vector2 turns (1, 2, 3) into (1, 2, 0).
  constexpr operator Vector2() const { return {x, y}; }  // NOLINT

  constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  constexpr Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  constexpr Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
  constexpr Vector3& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }
  // Compares components exactly, with no tolerance for rounding.
  constexpr bool operator==(const Vector3&) const = default;

  static constexpr Vector3 Up() { return {0.0f, 1.0f, 0.0f}; }
  static constexpr Vector3 Down() { return {0.0f, -1.0f, 0.0f}; }
  static constexpr Vector3 Left() { return {-1.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 Right() { return {1.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 Forward() { return {0.0f, 0.0f, 1.0f}; }

  float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  // Spares the square root when comparing lengths; the limit must be squared too: (3, 4, 0) gives
  // 25, tested against 5 * 5.
  constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
  Vector3 Normalized() const {
    float m = Magnitude();
    // A vector of length 1e-5 or less gives zero instead of being divided by a tiny number, so
    // callers can't count on unit length.
    return m > 1e-5f ? *this / m : Vector3{};
  }
  static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // Order matters: Right cross Up gives Forward, and swapping them gives its negative.
  static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  // t is clamped to 0…1, as in Mathf::Lerp; LerpUnclamped lets easing overshoot.
  static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) {
    return LerpUnclamped(a, b, t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t));
  }
  static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
  static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistance) {
    Vector3 to = target - current;
    float distance = to.Magnitude();
    // Returning target itself avoids overshoot and rounding. The zero test matters when
    // maxDistance is negative, where the division below would be 0 / 0.
    if (distance <= maxDistance || distance == 0.0f) return target;
    return current + to / distance * maxDistance;
  }
  static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
};

constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

}  // namespace engine
