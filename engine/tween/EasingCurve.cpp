/*
 * Builds easing shapes through static factories and samples them at a given progress. The factory
 * sets kind_, and Evaluate uses it to choose between solving the Bézier, interpolating keyframes
 * or returning t unchanged. The keyframe path relies on what Keyframes establishes: a list that is
 * sorted by time and not empty.
 */
#include "engine/tween/EasingCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// One coordinate of the cubic Bézier with end points 0 and 1.
float BezierAxis(float u, float c1, float c2) {
  const float v = 1.0f - u;
  return 3.0f * v * v * u * c1 + 3.0f * v * u * u * c2 + u * u * u;
}

// Derivative of BezierAxis with respect to u, used as the divisor of the Newton step.
float BezierAxisSlope(float u, float c1, float c2) {
  const float v = 1.0f - u;
  return 3.0f * v * v * c1 + 6.0f * v * u * (c2 - c1) + 3.0f * u * u * (1.0f - c2);
}

}  // namespace

EasingCurve EasingCurve::CubicBezier(Vector2 control1, Vector2 control2) {
  EasingCurve curve;
  curve.kind_ = Kind::Bezier;
  // x must stay monotonic for the curve to be a function of time.
  curve.control1_ = {std::clamp(control1.x, 0.0f, 1.0f), control1.y};
  // y is left unclamped, so a control point above 1 or below 0 can make the curve overshoot.
  curve.control2_ = {std::clamp(control2.x, 0.0f, 1.0f), control2.y};
  return curve;
}

EasingCurve EasingCurve::Keyframes(std::vector<Keyframe> keys) {
  EasingCurve curve;
  // An empty list stays Kind::Empty, so EvaluateKeys can read front() and back() without a check.
  if (keys.empty()) return curve;
  // A stable sort keeps keys of equal time in the order given. Two such keys form a step: the
  // first ends the segment before it and the second starts the one after.
  std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
  curve.kind_ = Kind::Keys;
  curve.keys_ = std::move(keys);
  return curve;
}

EasingCurve EasingCurve::LinearKeyframes(const std::vector<Vector2>& points) {
  std::vector<Keyframe> keys;
  keys.reserve(points.size());
  for (Vector2 p : points) keys.push_back({p.x, p.y, 0.0f, 0.0f});
  // Slopes are taken between neighbours, so the points must be in time order before the loop.
  std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
  for (size_t i = 0; i + 1 < keys.size(); ++i) {
    const float span = keys[i + 1].time - keys[i].time;
    // Equal tangents at both ends make the Hermite segment straight: from (0, 0) to (0.5, 1) the
    // slope is 2. Points sharing a time get 0 instead of a division by zero.
    const float slope = span > 0.0f ? (keys[i + 1].value - keys[i].value) / span : 0.0f;
    keys[i].outTangent = slope;
    keys[i + 1].inTangent = slope;
  }
  return Keyframes(std::move(keys));
}

float EasingCurve::Evaluate(float t) const {
  switch (kind_) {
    case Kind::Empty: return t;
    case Kind::Bezier: return EvaluateBezier(t);
    case Kind::Keys: return EvaluateKeys(t);
  }
  return t;
}

float EasingCurve::EvaluateBezier(float t) const {
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  // Newton steps on x(u) = t, falling back to bisection where the slope vanishes.
  float u = t;
  for (int i = 0; i < 8; ++i) {
    const float error = BezierAxis(u, control1_.x, control2_.x) - t;
    if (std::fabs(error) < 1e-6f) return BezierAxis(u, control1_.y, control2_.y);
    const float slope = BezierAxisSlope(u, control1_.x, control2_.x);
    if (std::fabs(slope) < 1e-6f) break;
    u = std::clamp(u - error / slope, 0.0f, 1.0f);
  }
  float lo = 0.0f;
  float hi = 1.0f;
  u = t;
  // x never falls as u grows, so the sign of x - t tells which half holds the answer. Starting
  // from u = t is fine because any u in the interval can serve as the new bound.
  for (int i = 0; i < 40; ++i) {
    const float x = BezierAxis(u, control1_.x, control2_.x);
    if (std::fabs(x - t) < 1e-7f) break;
    (x < t ? lo : hi) = u;
    u = 0.5f * (lo + hi);
  }
  return BezierAxis(u, control1_.y, control2_.y);
}

float EasingCurve::EvaluateKeys(float t) const {
  // These two returns hold the end values outside the range and leave a numeric t strictly between
  // the first and last times, so both next and next - 1 exist.
  if (t <= keys_.front().time) return keys_.front().value;
  if (t >= keys_.back().time) return keys_.back().value;
  auto next = std::upper_bound(keys_.begin(), keys_.end(), t, [](float x, const Keyframe& k) { return x < k.time; });
  const Keyframe& b = *next;
  const Keyframe& a = *(next - 1);
  const float span = b.time - a.time;
  if (span <= 0.0f) return b.value;
  const float s = (t - a.time) / span;
  const float s2 = s * s;
  const float s3 = s2 * s;
  const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
  const float h10 = s3 - 2.0f * s2 + s;
  const float h01 = -2.0f * s3 + 3.0f * s2;
  const float h11 = s3 - s2;
  // Tangents are value per unit of time, so they are scaled by span to match s. From (0, 0) to (2,
  // 4) with slopes of 2, t = 1 gives s = 0.5: the tangent terms cancel and 0.5 · 4 = 2.
  return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace engine
