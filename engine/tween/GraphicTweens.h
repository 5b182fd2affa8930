#pragma once

#include <concepts>

#include "engine/log/Log.h"
#include "engine/math/Color.h"
#include "engine/tween/Tween.h"

namespace engine {

// Anything with a colour: sprite renderers, images, texts.
template <class T>
concept ColoredTweenTarget = requires(T& t, const T& c, Color color) {
  { c.color() } -> std::convertible_to<Color>;
  t.SetColor(color);
};

// Anything with a plain opacity: canvas groups.
template <class T>
concept AlphaTweenTarget = requires(T& t, const T& c, float alpha) {
  { c.alpha() } -> std::convertible_to<float>;
  t.SetAlpha(alpha);
};

// Tweens the whole colour.
template <ColoredTweenTarget T>
TweenHandle DOColor(T* target, Color endValue, float duration) {
  if (target == nullptr) {
    Log::Error("[Tween] DOColor was given no target; ignored");
    return {};
  }
  return detail::TweenOn<Color>(
      target, [](T& t) -> Color { return t.color(); }, [](T& t, Color c) { t.SetColor(c); },
      detail::SpecFor(endValue, duration));
}

// Tweens the colour's opacity, keeping its red, green and blue as they are each frame.
template <ColoredTweenTarget T>
TweenHandle DOFade(T* target, float endAlpha, float duration) {
  if (target == nullptr) {
    Log::Error("[Tween] DOFade was given no target; ignored");
    return {};
  }
  return detail::TweenOn<float>(
      target, [](T& t) -> float { return Color(t.color()).a; },
      [](T& t, float a) { t.SetColor(Color(t.color()).WithAlpha(a)); }, detail::SpecFor(endAlpha, duration));
}

// Tweens a plain opacity.
template <AlphaTweenTarget T>
  requires(!ColoredTweenTarget<T>)
TweenHandle DOFade(T* target, float endAlpha, float duration) {
  if (target == nullptr) {
    Log::Error("[Tween] DOFade was given no target; ignored");
    return {};
  }
  return detail::TweenOn<float>(
      target, [](T& t) -> float { return t.alpha(); }, [](T& t, float a) { t.SetAlpha(a); },
      detail::SpecFor(endAlpha, duration));
}

}  // namespace engine
