/*
 * Builds, combines, applies and inverts 2D transforms stored as six floats, the constant bottom
 * row being left out. (a, b) and (c, d) are the images of the x and y axes, and (tx, ty) is where
 * the origin lands.
 */
#pragma once

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

namespace engine {

// A 2D affine map: [a c tx; b d ty; 0 0 1]. Applied to column vectors.
struct Affine2D {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static Affine2D Identity() { return {}; }
  // Translate · Rotate(degrees) · Scale.
  static Affine2D TRS(Vector2 t, float degrees, Vector2 s) {
    float cs = 1.0f, sn = 0.0f;
    if (degrees != 0.0f) {
      float r = degrees * Mathf::Deg2Rad;
      cs = std::cos(r);
      sn = std::sin(r);
      // Keep right angles exact so axis-aligned content stays axis-aligned.
      if (std::fmod(degrees, 90.0f) == 0.0f) {
        cs = std::round(cs);
        sn = std::round(sn);
      }
    }
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
  }

  // The right operand acts first: (m * n).Apply(p) equals m.Apply(n.Apply(p)), up to rounding.
  Affine2D operator*(const Affine2D& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
            a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  float Determinant() const { return a * d - b * c; }
  bool IsInvertible() const { return std::fabs(Determinant()) > 1e-12f; }
  Affine2D Inverse() const {
    float det = Determinant();
    // A map that flattens the plane has no inverse, so the identity stands in; IsInvertible uses
    // the same threshold to tell the cases apart.
    if (std::fabs(det) <= 1e-12f) return Identity();
    float inv = 1.0f / det;
    Affine2D r{d * inv, -b * inv, -c * inv, a * inv, 0, 0};
    // Runs the old translation through the inverted axes and negates it, so (tx, ty) maps back to
    // the origin.
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
  }
};

}  // namespace engine
