/*
 * Turns typed getters and setters into tweeners that work on plain floats. Each To overload passes
 * to ToValue, which wraps both functions through TweenValueTraits and hands them to the current
 * scene's manager. Sequences come from the same manager; without a scene the result is an inert
 * handle.
 */
#include "engine/tween/Tween.h"

#include "engine/log/Log.h"
#include "engine/tween/TweenManager.h"

namespace engine {

namespace detail {

// Moves both functions into the manager; with no current scene they are dropped.
TweenHandle CreateTweener(std::function<void(float*)> get, std::function<void(const float*)> set,
                          const TweenerSpec& spec) {
  TweenManager* manager = TweenManager::Current();
  if (manager == nullptr) return {};
  return manager->CreateTweener(std::move(get), std::move(set), spec);
}

}  // namespace detail

// A Color, for instance, travels as four floats in the order r, g, b, a, for the getter, the
// setter and the end value alike.
template <class T>
TweenHandle Tween::ToValue(std::function<T()> getter, std::function<void(T)> setter, const T& endValue,
                           float duration) {
  using Traits = TweenValueTraits<T>;
  // Calling an empty std::function throws, so it is refused here rather than in a later frame.
  if (!getter || !setter) {
    Log::Error("[Tween] a tween needs both a getter and a setter; ignored");
    return {};
  }
  return detail::CreateTweener([get = std::move(getter)](float* out) { Traits::Write(get(), out); },
                               [set = std::move(setter)](const float* in) { set(Traits::Read(in)); },
                               detail::SpecFor(endValue, duration));
}

TweenHandle Tween::To(std::function<float()> getter, std::function<void(float)> setter, float endValue,
                      float duration) {
  return ToValue<float>(std::move(getter), std::move(setter), endValue, duration);
}

TweenHandle Tween::To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 endValue,
                      float duration) {
  return ToValue<Vector2>(std::move(getter), std::move(setter), endValue, duration);
}

TweenHandle Tween::To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 endValue,
                      float duration) {
  return ToValue<Vector3>(std::move(getter), std::move(setter), endValue, duration);
}

TweenHandle Tween::To(std::function<Color()> getter, std::function<void(Color)> setter, Color endValue,
                      float duration) {
  return ToValue<Color>(std::move(getter), std::move(setter), endValue, duration);
}

Sequence Tween::CreateSequence() {
  TweenManager* manager = TweenManager::Current();
  return manager != nullptr ? manager->CreateSequence() : Sequence();
}

// The interval goes in first, so with 2 seconds the callback sits at time 2.
Sequence Tween::DelayedCall(float seconds, std::function<void()> callback) {
  return CreateSequence().AppendInterval(seconds).AppendCallback(std::move(callback));
}

}  // namespace engine
