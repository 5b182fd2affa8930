#pragma once

#include <functional>
#include <type_traits>
#include <utility>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenData.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

// How a value type is laid out as the floats a tween animates.
template <class T>
struct TweenValueTraits;

template <>
struct TweenValueTraits<float> {
  static constexpr int kComponents = 1;
  static void Write(float v, float* out) { out[0] = v; }
  static float Read(const float* in) { return in[0]; }
};
template <>
struct TweenValueTraits<Vector2> {
  static constexpr int kComponents = 2;
  static void Write(Vector2 v, float* out) { out[0] = v.x; out[1] = v.y; }
  static Vector2 Read(const float* in) { return {in[0], in[1]}; }
};
template <>
struct TweenValueTraits<Vector3> {
  static constexpr int kComponents = 3;
  static void Write(Vector3 v, float* out) { out[0] = v.x; out[1] = v.y; out[2] = v.z; }
  static Vector3 Read(const float* in) { return {in[0], in[1], in[2]}; }
};
template <>
struct TweenValueTraits<Color> {
  static constexpr int kComponents = 4;
  static void Write(Color v, float* out) { out[0] = v.r; out[1] = v.g; out[2] = v.b; out[3] = v.a; }
  static Color Read(const float* in) { return {in[0], in[1], in[2], in[3]}; }
};

namespace detail {

// Creates a tweener in the current scene; null without one.
TweenHandle CreateTweener(std::function<void(float*)> get, std::function<void(const float*)> set,
                          const TweenerSpec& spec);

template <class T>
TweenerSpec SpecFor(const T& end, float duration) {
  TweenerSpec spec;
  spec.components = TweenValueTraits<T>::kComponents;
  TweenValueTraits<T>::Write(end, spec.end.data());
  spec.duration = duration;
  return spec;
}

// A tween of a property of `target`: `read(T&) -> V` and `write(T&, V)`. An engine object is
// held by safe reference and becomes the tween's target, so its destruction ends the tween.
template <class V, class T, class Read, class Write>
TweenHandle TweenOn(T* target, Read read, Write write, const TweenerSpec& spec) {
  using Traits = TweenValueTraits<V>;
  if constexpr (std::is_base_of_v<Object, T>) {
    Ref<T> ref(target);
    TweenHandle tween = CreateTweener(
        [ref, read](float* out) {
          if (T* t = ref.Get()) Traits::Write(read(*t), out);
        },
        [ref, write](const float* in) {
          if (T* t = ref.Get()) write(*t, Traits::Read(in));
        },
        spec);
    return tween.SetTarget(target);
  } else {
    return CreateTweener([target, read](float* out) { Traits::Write(read(*target), out); },
                         [target, write](const float* in) { write(*target, Traits::Read(in)); }, spec);
  }
}

}  // namespace detail

// Tweens of any value through a getter and a setter, and sequences; they play in the current
// scene's TweenManager. Every overload makes one tweener of floats, so they behave alike.
class Tween {
 public:
  static TweenHandle To(std::function<float()> getter, std::function<void(float)> setter, float endValue,
                        float duration);
  static TweenHandle To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 endValue,
                        float duration);
  static TweenHandle To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 endValue,
                        float duration);
  static TweenHandle To(std::function<Color()> getter, std::function<void(Color)> setter, Color endValue,
                        float duration);
  // An empty sequence to fill with Append, Join, Insert and callbacks.
  static Sequence CreateSequence();
  // Calls `callback` after `seconds`, as a tween (so it can be killed, paused or made unscaled).
  static Sequence DelayedCall(float seconds, std::function<void()> callback);

 private:
  template <class T>
  static TweenHandle ToValue(std::function<T()> getter, std::function<void(T)> setter, const T& endValue,
                             float duration);
};

}  // namespace engine
