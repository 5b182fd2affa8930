/*
 * Maps an easing type to one engine easing function and returns that function's value for the
 * given time. The optional parameters are reduced first to a presence flag and a period, then a
 * single switch picks the curve. Nothing is kept between calls, so the result depends on the
 * arguments alone.
 */
#include "framework/Common/Utils/TweenFunc.h"

#include "engine/tween/Easing.h"

namespace Plenth::Common::Utils {

namespace Easing = engine::Easing;

float TweenFunc::tweenTo(float time, TweenType type, const std::optional<std::vector<float>>& easingParam) {
  // An empty list counts as no list, which keeps the [0] read on the next line within bounds.
  const bool hasParams = easingParam.has_value() && !easingParam->empty();
  // Worked out for every type, but only the three elastic cases read it.
  const float period = hasParams ? (*easingParam)[0] : Easing::kElasticPeriod;
  switch (type) {
    case TweenType::CUSTOM_EASING:
      // Without parameters there is no curve to evaluate, so time comes back unchanged, the same
      // as a linear ease. The list's length is handed on with its data and is not checked here.
      return hasParams ? Easing::CustomBezier(time, easingParam->data(), static_cast<int>(easingParam->size())) : time;
    case TweenType::Linear: return Easing::Linear(time);
    case TweenType::Sine_EaseIn: return Easing::SineIn(time);
    case TweenType::Sine_EaseOut: return Easing::SineOut(time);
    case TweenType::Sine_EaseInOut: return Easing::SineInOut(time);
    case TweenType::Quad_EaseIn: return Easing::QuadIn(time);
    case TweenType::Quad_EaseOut: return Easing::QuadOut(time);
    case TweenType::Quad_EaseInOut: return Easing::QuadInOut(time);
    case TweenType::Cubic_EaseIn: return Easing::CubicIn(time);
    case TweenType::Cubic_EaseOut: return Easing::CubicOut(time);
    case TweenType::Cubic_EaseInOut: return Easing::CubicInOut(time);
    case TweenType::Quart_EaseIn: return Easing::QuartIn(time);
    case TweenType::Quart_EaseOut: return Easing::QuartOut(time);
    case TweenType::Quart_EaseInOut: return Easing::QuartInOut(time);
    case TweenType::Quint_EaseIn: return Easing::QuintIn(time);
    case TweenType::Quint_EaseOut: return Easing::QuintOut(time);
    case TweenType::Quint_EaseInOut: return Easing::QuintInOut(time);
    case TweenType::Expo_EaseIn: return Easing::ExpoIn(time);
    case TweenType::Expo_EaseOut: return Easing::ExpoOut(time);
    case TweenType::Expo_EaseInOut: return Easing::ExpoInOut(time);
    case TweenType::Circ_EaseIn: return Easing::CircIn(time);
    case TweenType::Circ_EaseOut: return Easing::CircOut(time);
    case TweenType::Circ_EaseInOut: return Easing::CircInOut(time);
    case TweenType::Elastic_EaseIn: return Easing::ElasticIn(time, period);
    case TweenType::Elastic_EaseOut: return Easing::ElasticOut(time, period);
    case TweenType::Elastic_EaseInOut: return Easing::ElasticInOut(time, period);
    case TweenType::Back_EaseIn: return Easing::BackIn(time);
    case TweenType::Back_EaseOut: return Easing::BackOut(time);
    case TweenType::Back_EaseInOut: return Easing::BackInOut(time);
    case TweenType::Bounce_EaseIn: return Easing::BounceIn(time);
    case TweenType::Bounce_EaseOut: return Easing::BounceOut(time);
    case TweenType::Bounce_EaseInOut: return Easing::BounceInOut(time);
    // The enum has a fixed int32 base, so a number read from data can match no enumerator; that
    // and TWEEN_EASING_MAX end here.
    default: return Easing::SineInOut(time);
  }
}

}  // namespace Plenth::Common::Utils
