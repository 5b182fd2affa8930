/*
 * Starts tweens on the anchored position or size of a UI rectangle. The concepts accept any type
 * with the right accessors, so no concrete rectangle class is needed here. Each public function
 * checks its target, then hands TweenOn a reader, a writer and a spec with the end value and
 * duration.
 */
#pragma once

#include <concepts>
#include <string>

#include "engine/log/Log.h"
#include "engine/math/Vector2.h"
#include "engine/tween/Tween.h"

namespace engine {

// A UI rectangle placed by an anchored position (RectTransform).
template <class T>
concept AnchoredTweenTarget = requires(T& t, const T& c, Vector2 v) {
  { c.anchoredPosition() } -> std::convertible_to<Vector2>;
  // Just has to compile; the setter's return type is not restricted.
  t.SetAnchoredPosition(v);
};

// A UI rectangle sized by a size delta (RectTransform).
template <class T>
concept SizedTweenTarget = requires(T& t, const T& c, Vector2 v) {
  { c.sizeDelta() } -> std::convertible_to<Vector2>;
  t.SetSizeDelta(v);
};

namespace detail {

// Logs the caller's name on null; the caller then returns an empty handle.
template <class T>
bool HasRectTarget(const T* target, const char* what) {
  if (target != nullptr) return true;
  Log::Error(std::string("[Tween] ") + what + " was given no target; ignored");
  return false;
}

// Tweens one axis (0 = x, 1 = y) of the anchored position.
template <AnchoredTweenTarget T>
TweenHandle AnchorAxis(T* target, int axis, float endValue, float duration) {
  // Does not check target itself, so callers do that first. The lambdas capture axis by value, so
  // they hold no reference to this function's parameters.
  return TweenOn<float>(
      target, [axis](T& t) -> float { const Vector2 p = t.anchoredPosition(); return axis == 0 ? p.x : p.y; },
      [axis](T& t, float v) {
        // Reads the position afresh on each write, so the other axis keeps its current value:
        // writing x = 15 at (10, 20) gives (15, 20). Separate x and y tweens can therefore run
        // together.
        Vector2 p = t.anchoredPosition();
        (axis == 0 ? p.x : p.y) = v;
        t.SetAnchoredPosition(p);
      },
      SpecFor(endValue, duration));
}

}  // namespace detail

// Writes both axes at once, so it overwrites what a single-axis tween on the same target sets.
template <AnchoredTweenTarget T>
TweenHandle DOAnchorPos(T* target, Vector2 endValue, float duration) {
  if (!detail::HasRectTarget(target, "DOAnchorPos")) return {};
  return detail::TweenOn<Vector2>(
      target, [](T& t) -> Vector2 { return t.anchoredPosition(); },
      [](T& t, Vector2 v) { t.SetAnchoredPosition(v); }, detail::SpecFor(endValue, duration));
}

template <AnchoredTweenTarget T>
TweenHandle DOAnchorPosX(T* target, float endValue, float duration) {
  if (!detail::HasRectTarget(target, "DOAnchorPosX")) return {};
  return detail::AnchorAxis(target, 0, endValue, duration);
}

template <AnchoredTweenTarget T>
TweenHandle DOAnchorPosY(T* target, float endValue, float duration) {
  if (!detail::HasRectTarget(target, "DOAnchorPosY")) return {};
  return detail::AnchorAxis(target, 1, endValue, duration);
}

template <SizedTweenTarget T>
TweenHandle DOSizeDelta(T* target, Vector2 endValue, float duration) {
  if (!detail::HasRectTarget(target, "DOSizeDelta")) return {};
  return detail::TweenOn<Vector2>(
      target, [](T& t) -> Vector2 { return t.sizeDelta(); }, [](T& t, Vector2 v) { t.SetSizeDelta(v); },
      detail::SpecFor(endValue, duration));
}

}  // namespace engine
