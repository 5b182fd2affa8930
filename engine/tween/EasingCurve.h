#pragma once

#include <vector>

#include "engine/math/Vector2.h"

namespace engine {

// A custom easing shape: a cubic Bézier from (0,0) to (1,1) with two control points (the CSS
// cubic-bezier form), or keyframes joined by Hermite segments. An empty curve is linear.
class EasingCurve {
 public:
  struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
  };

  EasingCurve() = default;
  static EasingCurve CubicBezier(Vector2 control1, Vector2 control2);
  // Keyframes sorted by time, with their tangents as given.
  static EasingCurve Keyframes(std::vector<Keyframe> keys);
  // Keyframes joined by straight lines.
  static EasingCurve LinearKeyframes(const std::vector<Vector2>& points);

  // The curve's value at progress `t` (clamped to the curve's time range).
  float Evaluate(float t) const;

 private:
  enum class Kind { Empty, Bezier, Keys };

  float EvaluateBezier(float t) const;
  float EvaluateKeys(float t) const;

  Kind kind_ = Kind::Empty;
  Vector2 control1_;
  Vector2 control2_;
  std::vector<Keyframe> keys_;
};

}  // namespace engine
