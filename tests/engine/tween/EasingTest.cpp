/*
 * Compares the easing equations and curves with values that can be checked by hand. A table drives
 * the named eases through one evaluate call, and further tests cover the parameters that the table
 * leaves at their defaults. Name parsing is tested in both directions. The curve tests cover
 * Bezier curves, which must first find the parameter for a given time, and keyframes, which
 * interpolate between neighbours.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/Easing.h"
#include "engine/tween/EasingCurve.h"

namespace engine {
namespace {

// One row of the table: the ease, the input time from 0 to 1 and the output it must give.
struct EaseCase {
  Ease ease;
  float t;
  float expected;
};

// Values worked out by hand from the equations, so the constants are checked too.
const EaseCase kCases[] = {
    {Ease::Linear, 0.3f, 0.3f},
    {Ease::InSine, 0.5f, 0.29289322f},
    {Ease::OutSine, 0.5f, 0.70710678f},
    {Ease::InOutSine, 0.25f, 0.14644661f},
    {Ease::InQuad, 0.5f, 0.25f},
    {Ease::OutQuad, 0.5f, 0.75f},
    {Ease::InOutQuad, 0.25f, 0.125f},
    {Ease::InOutQuad, 0.75f, 0.875f},
    {Ease::InCubic, 0.5f, 0.125f},
    {Ease::OutCubic, 0.5f, 0.875f},
    {Ease::InOutCubic, 0.25f, 0.0625f},
    {Ease::InQuart, 0.5f, 0.0625f},
    {Ease::OutQuart, 0.5f, 0.9375f},
    {Ease::InQuint, 0.5f, 0.03125f},
    {Ease::OutQuint, 0.5f, 0.96875f},
    {Ease::InOutQuint, 0.75f, 0.984375f},
    {Ease::InExpo, 0.0f, 0.0f},
    {Ease::InExpo, 0.5f, 0.03025f},
    {Ease::InExpo, 1.0f, 0.999f},
    {Ease::OutExpo, 0.5f, 0.96875f},
    {Ease::OutExpo, 1.0f, 1.0f},
    {Ease::InOutExpo, 0.0f, 0.0f},
    {Ease::InOutExpo, 0.25f, 0.015625f},
    {Ease::InOutExpo, 0.75f, 0.984375f},
    {Ease::InOutExpo, 1.0f, 1.0f},
    {Ease::InCirc, 0.5f, 0.13397460f},
    {Ease::OutCirc, 0.5f, 0.86602540f},
    {Ease::InOutCirc, 0.25f, 0.06698730f},
    {Ease::InBack, 0.5f, -0.0876975f},
    {Ease::OutBack, 0.5f, 1.0876975f},
    {Ease::InOutBack, 0.25f, -0.09968184f},
    {Ease::InOutBack, 0.75f, 1.09968184f},
    {Ease::InElastic, 0.5f, -0.015625f},
    {Ease::OutElastic, 0.5f, 1.015625f},
    {Ease::InOutElastic, 0.25f, 0.01196944f},  // default period 0.3 × 1.5
    {Ease::InElastic, 0.0f, 0.0f},
    {Ease::OutElastic, 1.0f, 1.0f},
    {Ease::OutBounce, 0.2f, 0.3025f},
    {Ease::OutBounce, 1.5f / 2.75f, 0.75f},
    {Ease::OutBounce, 0.8f, 0.94f},
    {Ease::OutBounce, 2.25f / 2.75f, 0.9375f},
    {Ease::OutBounce, 2.625f / 2.75f, 0.984375f},
    {Ease::OutBounce, 0.95f, 0.98453125f},
    {Ease::InBounce, 0.5f, 0.234375f},
    {Ease::InOutBounce, 0.25f, 0.1171875f},
    {Ease::InOutBounce, 0.75f, 0.8828125f},
};

TEST(Easing, EquationsAtFixedPoints) {
  for (const EaseCase& c : kCases) {
    // The tolerance is tight enough to hold an ease to its exact form: InExpo subtracts 0.001, so
    // it gives 0.03125 - 0.001 = 0.03025 at the middle and 0.999, not 1, at the end.
    EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, 2e-6f) << EaseName(c.ease) << " at " << c.t;
  }
}

TEST(Easing, ConstantsAndPeriods) {
  // This is 1.70158 × 1.525, the usual back overshoot enlarged for the two-sided curve.
  EXPECT_FLOAT_EQ(Easing::kBackInOutOvershoot, 2.5949095f);
  // An explicit elastic period replaces the default.
  EXPECT_NEAR(Easing::ElasticIn(0.5f, 0.5f), 0.03125f, 2e-6f);
  // A period passed in is used as it stands, without the factor 1.5 of the default: half of
  // 0.03125 × 0.5, negated, is -0.0078125.
  EXPECT_NEAR(Easing::ElasticInOut(0.25f, 0.3f), -0.0078125f, 2e-6f);
}

TEST(Easing, CustomBezierUsesTheOddParameters) {
  const float p[8] = {0.0f, 0.1f, 0.0f, 0.8f, 0.0f, 1.2f, 0.0f, 1.0f};
  // The odd entries 0.1, 0.8, 1.2 and 1.0 act as the four cubic control values. At 0.25 their
  // weighted parts are 0.0421875 + 0.3375 + 0.16875 + 0.015625 = 0.5640625.
  EXPECT_NEAR(Easing::CustomBezier(0.25f, p, 8), 0.5640625f, 1e-6f);
  EXPECT_FLOAT_EQ(Easing::CustomBezier(0.25f, nullptr, 0), 0.25f);
  // Without parameters, or with fewer than the eight needed, the input comes back unchanged.
  EXPECT_FLOAT_EQ(Easing::CustomBezier(0.25f, p, 4), 0.25f);
}

TEST(Easing, ParsesPennerAndPascalNames) {
  struct Named {
    const char* name;
    Ease ease;
  };
  // Hyphens, underscores, capitals and a leading "ease" must all lead to the same enumerators.
  const Named names[] = {{"linear", Ease::Linear},          {"in-quad", Ease::InQuad},
                         {"out-cubic", Ease::OutCubic},     {"in-out-sine", Ease::InOutSine},
                         {"InQuad", Ease::InQuad},          {"OutCubic", Ease::OutCubic},
                         {"easeInOutBack", Ease::InOutBack}, {"out_bounce", Ease::OutBounce}};
  for (const Named& n : names) {
    // ASSERT ends the test here, since the next line dereferences the optional.
    ASSERT_TRUE(ParseEase(n.name).has_value()) << n.name;
    EXPECT_EQ(*ParseEase(n.name), n.ease) << n.name;
  }
  EXPECT_FALSE(ParseEase("in-wobble").has_value());
  EXPECT_FALSE(ParseEase("").has_value());
  // The name that EaseName prints must parse back to the same ease.
  EXPECT_EQ(ParseEase(EaseName(Ease::InOutElastic)), Ease::InOutElastic);
}

TEST(EasingCurve, CubicBezierSolvesTimeFirst) {
  // The CSS "ease-in-out" curve is symmetric about its middle.
  const EasingCurve curve = EasingCurve::CubicBezier({0.42f, 0.0f}, {0.58f, 1.0f});
  EXPECT_NEAR(curve.Evaluate(0.5f), 0.5f, 1e-5f);
  // Points at equal distance from the middle must add up to 1, which fails if the input is used
  // directly as the Bezier parameter instead of being solved for as time.
  EXPECT_NEAR(curve.Evaluate(0.25f) + curve.Evaluate(0.75f), 1.0f, 1e-5f);
  EXPECT_LT(curve.Evaluate(0.25f), 0.25f);
  // With control points on the diagonal the curve is the identity.
  const EasingCurve straight = EasingCurve::CubicBezier({1.0f / 3.0f, 1.0f / 3.0f}, {2.0f / 3.0f, 2.0f / 3.0f});
  EXPECT_NEAR(straight.Evaluate(0.37f), 0.37f, 1e-5f);
}

TEST(EasingCurve, KeyframesInterpolate) {
  const EasingCurve up_and_back = EasingCurve::LinearKeyframes({{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 0.0f}});
  // A quarter is halfway between the keys at 0 and 0.5, so the value is halfway from 0 to 1.
  EXPECT_NEAR(up_and_back.Evaluate(0.25f), 0.5f, 1e-6f);
  EXPECT_NEAR(up_and_back.Evaluate(0.75f), 0.5f, 1e-6f);
  EXPECT_FLOAT_EQ(up_and_back.Evaluate(1.0f), 0.0f);
  // Flat tangents give the smoothstep between two keys.
  const EasingCurve smooth = EasingCurve::Keyframes({{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
  // Smoothstep is 3t² - 2t³, here 0.1875 - 0.03125 = 0.15625.
  EXPECT_NEAR(smooth.Evaluate(0.25f), 0.15625f, 1e-6f);
  // A curve without keys returns its input.
  EXPECT_FLOAT_EQ(EasingCurve().Evaluate(0.4f), 0.4f);
}

}  // namespace
}  // namespace engine
