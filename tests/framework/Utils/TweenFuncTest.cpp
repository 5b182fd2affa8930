/*
 * Checks the easing function that turns a tween type and a progress value into an eased value. One
 * test runs a table of types without parameters. The other passes parameter lists, which elastic
 * ease-in reads as its period and the custom type as curve points.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "framework/Common/Utils/TweenFunc.h"

namespace Plenth::Common::Utils {
namespace {

// The expected value may leave the range 0 to 1: back ease-in dips to about -0.088 at 0.5.
struct TypeCase {
  TweenType type;
  float t;
  float expected;
};

// Each row is worked out from the equation the type names, so a wrong mapping shows.
const TypeCase kCases[] = {
    {TweenType::Linear, 0.3f, 0.3f},
    {TweenType::Sine_EaseIn, 0.5f, 0.29289322f},
    {TweenType::Sine_EaseOut, 0.5f, 0.70710678f},
    {TweenType::Sine_EaseInOut, 0.25f, 0.14644661f},
    {TweenType::Quad_EaseIn, 0.5f, 0.25f},
    {TweenType::Quad_EaseOut, 0.5f, 0.75f},
    {TweenType::Quad_EaseInOut, 0.25f, 0.125f},
    {TweenType::Cubic_EaseIn, 0.5f, 0.125f},
    {TweenType::Cubic_EaseOut, 0.5f, 0.875f},
    {TweenType::Cubic_EaseInOut, 0.75f, 0.9375f},
    {TweenType::Quart_EaseIn, 0.5f, 0.0625f},
    {TweenType::Quart_EaseOut, 0.5f, 0.9375f},
    {TweenType::Quart_EaseInOut, 0.25f, 0.03125f},
    {TweenType::Quint_EaseIn, 0.5f, 0.03125f},
    {TweenType::Quint_EaseOut, 0.5f, 0.96875f},
    {TweenType::Quint_EaseInOut, 0.25f, 0.015625f},
    {TweenType::Expo_EaseIn, 0.0f, 0.0f},
    {TweenType::Expo_EaseIn, 1.0f, 0.999f},
    {TweenType::Expo_EaseOut, 0.5f, 0.96875f},
    {TweenType::Expo_EaseInOut, 0.25f, 0.015625f},
    {TweenType::Circ_EaseIn, 0.5f, 0.13397460f},
    {TweenType::Circ_EaseOut, 0.5f, 0.86602540f},
    {TweenType::Circ_EaseInOut, 0.25f, 0.06698730f},
    {TweenType::Elastic_EaseIn, 0.5f, -0.015625f},
    {TweenType::Elastic_EaseOut, 0.5f, 1.015625f},
    {TweenType::Elastic_EaseInOut, 0.25f, -0.0078125f},  // period 0.3 without parameters
    {TweenType::Back_EaseIn, 0.5f, -0.0876975f},
    {TweenType::Back_EaseOut, 0.5f, 1.0876975f},
    {TweenType::Back_EaseInOut, 0.25f, -0.09968184f},
    {TweenType::Bounce_EaseIn, 0.5f, 0.234375f},
    {TweenType::Bounce_EaseOut, 0.8f, 0.94f},
    {TweenType::Bounce_EaseInOut, 0.75f, 0.8828125f},
    {TweenType::CUSTOM_EASING, 0.4f, 0.4f},  // no parameters: progress as it is
    {static_cast<TweenType>(31), 0.25f, 0.14644661f},
    {TweenType::TWEEN_EASING_MAX, 0.25f, 0.14644661f},
    {static_cast<TweenType>(-7), 0.25f, 0.14644661f},
};

// The last three rows use values that name no easing. They expect the sine in-out result, (1 -
// cos(pi / 4)) / 2 = 0.14644661 at 0.25, so an unknown type still eases.
TEST(TweenFunc, EachTypeEasesByItsEquation) {
  for (const TypeCase& c : kCases) {
    EXPECT_NEAR(TweenFunc::tweenTo(c.t, c.type, std::nullopt), c.expected, 2e-6f)
        << static_cast<int>(c.type) << " at " << c.t;
  }
}

TEST(TweenFunc, ParametersSetTheElasticPeriodAndTheCustomCurve) {
  // The size is 2^-5 = 0.03125 and the sine is at its peak for a period of 0.5. The default period
  // gives -0.015625 here, so an ignored parameter would show even in the sign.
  EXPECT_NEAR(TweenFunc::tweenTo(0.5f, TweenType::Elastic_EaseIn, std::vector<float>{0.5f}), 0.03125f, 2e-6f);
  // The second number of each pair shapes the curve: 0.1, 0.8, 1.2, 1. At 0.25 the cubic Bezier
  // terms are 0.0421875 + 0.3375 + 0.16875 + 0.015625 = 0.5640625.
  const std::vector<float> bezier{0.0f, 0.1f, 0.0f, 0.8f, 0.0f, 1.2f, 0.0f, 1.0f};
  EXPECT_NEAR(TweenFunc::tweenTo(0.25f, TweenType::CUSTOM_EASING, bezier), 0.5640625f, 1e-6f);
  EXPECT_FLOAT_EQ(TweenFunc::tweenTo(1.0f, TweenType::CUSTOM_EASING, bezier), 1.0f);
  EXPECT_FLOAT_EQ(TweenFunc::tweenTo(0.3f, TweenType::CUSTOM_EASING, std::vector<float>{}), 0.3f);
}

}  // namespace
}  // namespace Plenth::Common::Utils
