/*
 * Steps an ease timer by hand with chosen time deltas and checks the eased value each step
 * returns, together with the elapsed time and first-tick flag behind it.
 */
#include <gtest/gtest.h>

#include "framework/Common/Utils/ActionEaseInterval.h"

namespace Plenth::Common::Utils {
namespace {

TEST(ActionEaseInterval, TheFirstStepStartsTheClockAndLaterStepsAdvanceIt) {
  ActionEaseInterval timer(1.0f, TweenType::Quad_EaseIn);
  EXPECT_TRUE(timer._firstTick);
  EXPECT_FLOAT_EQ(timer.Step(0.4f), 0.0f);  // this dt is ignored
  EXPECT_FALSE(timer._firstTick);
  // Only 0.5 of the 1 s has elapsed, and quad ease-in squares it to 0.25; counting the ignored 0.4
  // would give 0.81.
  EXPECT_FLOAT_EQ(timer.Step(0.5f), 0.25f);
  EXPECT_FALSE(timer.IsFinished());
  EXPECT_FLOAT_EQ(timer.Step(0.75f), 1.0f);  // held at the end
  EXPECT_TRUE(timer.IsFinished());
  // The clock keeps the overshoot, 0.5 + 0.75, although the eased value stops at 1.
  EXPECT_FLOAT_EQ(timer._elapsed, 1.25f);

  timer.Reset();
  EXPECT_TRUE(timer._firstTick);
  EXPECT_FLOAT_EQ(timer._elapsed, 0.0f);
  EXPECT_FLOAT_EQ(timer.Step(0.3f), 0.0f);
  EXPECT_FLOAT_EQ(timer.Step(0.5f), 0.25f);
}

TEST(ActionEaseInterval, ZeroDurationGivesTheEndFromTheSecondStep) {
  ActionEaseInterval timer(0.0f, TweenType::Expo_EaseIn);
  EXPECT_FLOAT_EQ(timer.Step(0.016f), 0.0f);
  EXPECT_NEAR(timer.Step(0.016f), 0.999f, 1e-6f);  // expo-in's value at 1
  EXPECT_NEAR(timer.Step(0.016f), 0.999f, 1e-6f);
  EXPECT_TRUE(timer.IsFinished());
}

TEST(ActionEaseInterval, ParametersReachTheEasing) {
  ActionEaseInterval timer(2.0f, TweenType::Elastic_EaseIn, std::vector<float>{0.5f});
  timer.Step(0.0f);
  EXPECT_NEAR(timer.Step(1.0f), 0.03125f, 2e-6f);
}

}  // namespace
}  // namespace Plenth::Common::Utils
