/*
 * Gives each easing curve a fixed number for TweenFunc::tweenTo to switch on, with 1 to 30 running
 * in threes of in, out and in-out.
 */
#pragma once

#include <cstdint>

namespace Plenth::Common::Utils {

// The framework's easing identifiers, stored by number in configuration data.
enum class TweenType : int32_t {
  CUSTOM_EASING = -1,
  // Renumbering an entry would make already stored data select another curve.
  Linear = 0,
  Sine_EaseIn = 1,
  Sine_EaseOut = 2,
  Sine_EaseInOut = 3,
  Quad_EaseIn = 4,
  Quad_EaseOut = 5,
  Quad_EaseInOut = 6,
  Cubic_EaseIn = 7,
  Cubic_EaseOut = 8,
  Cubic_EaseInOut = 9,
  Quart_EaseIn = 10,
  Quart_EaseOut = 11,
  Quart_EaseInOut = 12,
  Quint_EaseIn = 13,
  Quint_EaseOut = 14,
  Quint_EaseInOut = 15,
  Expo_EaseIn = 16,
  Expo_EaseOut = 17,
  Expo_EaseInOut = 18,
  Circ_EaseIn = 19,
  Circ_EaseOut = 20,
  Circ_EaseInOut = 21,
  Elastic_EaseIn = 22,
  Elastic_EaseOut = 23,
  Elastic_EaseInOut = 24,
  Back_EaseIn = 25,
  Back_EaseOut = 26,
  Back_EaseInOut = 27,
  Bounce_EaseIn = 28,
  Bounce_EaseOut = 29,
  Bounce_EaseInOut = 30,
  // Has no case in tweenTo, so it eases like Sine_EaseInOut.
  TWEEN_EASING_MAX = 10000,
};

}  // namespace Plenth::Common::Utils
