/*
 * Checks the engine clock by stepping a scene or advancing frames directly, then comparing scaled
 * time, unscaled time and the frame count. A counting component shows which updates ran and what
 * delta they saw. The last tests replace the wall clock and the monotonic clock with values set by
 * hand. Time is static state, so the fixture resets it on both sides of a test.
 */
#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/time/Time.h"
#include "engine/time/WallClock.h"

namespace engine {
namespace {

class StepCounter : public Component {
 public:
  int fixedUpdates = 0;
  int updates = 0;
  // Starts at a value no frame delivers, so a delta of 0 at time scale 0 cannot be mistaken for an
  // Update that never ran.
  float lastDelta = -1.0f;
  void FixedUpdate() override { ++fixedUpdates; }
  void Update() override {
    ++updates;
    lastDelta = Time::deltaTime();
  }
};

class TimeTest : public ::testing::Test {
 protected:
  TimeTest() { Time::Reset(); }
  ~TimeTest() override { Time::Reset(); }
  Scene scene;
  // Declared after scene because it refers to it, and is therefore destroyed first.
  Scene::CurrentScope current{scene};
};

TEST_F(TimeTest, DeltaTimeIsOneSixtiethTimesTheTimeScale) {
  auto* counter = GameObject::Create("Clock")->AddComponent<StepCounter>();
  for (float scale : {1.0f, 0.5f, 2.0f, 0.25f, 0.0f}) {
    SCOPED_TRACE(scale);
    Time::SetTimeScale(scale);
    const double timeBefore = Time::time();
    const double unscaledBefore = Time::unscaledTime();
    const int64_t frameBefore = Time::frameCount();
    // Six frames are 0.1 s unscaled; at scale 0.5 the scaled clock moves 0.05 s.
    scene.Step(6);
    EXPECT_FLOAT_EQ(counter->lastDelta, static_cast<float>(scale / 60.0));
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f / 60.0f);
    EXPECT_NEAR(Time::time() - timeBefore, 0.1 * scale, 1e-9);
    EXPECT_NEAR(Time::unscaledTime() - unscaledBefore, 0.1, 1e-9);
    EXPECT_EQ(Time::frameCount() - frameBefore, 6);
  }
  // A negative scale is clamped to 0, so time cannot run backwards.
  Time::SetTimeScale(-3.0f);
  EXPECT_EQ(Time::timeScale(), 0.0f);
}

TEST_F(TimeTest, TimeScaleZeroStopsPhysicsStepsButNotFrames) {
  auto* counter = GameObject::Create("Clock")->AddComponent<StepCounter>();
  scene.Step(3);
  EXPECT_EQ(counter->fixedUpdates, 3);
  Time::SetTimeScale(0.0f);
  scene.Step(5);
  EXPECT_EQ(counter->fixedUpdates, 3);
  // Update ran in all 3 + 5 frames, while FixedUpdate stopped at 3.
  EXPECT_EQ(counter->updates, 8);
  EXPECT_EQ(Time::fixedDeltaTime(), 1.0f / 60.0f);
}

TEST_F(TimeTest, SixtyFramesMakeExactlyOneSecondEvenAfterALongRun) {
  // Four hours of frames: the clock must not drift off whole seconds.
  for (int64_t i = 0; i < 60 * 60 * 60 * 4; ++i) Time::AdvanceFrame();
  const double start = Time::time();
  for (int i = 0; i < 60; ++i) Time::AdvanceFrame();
  EXPECT_NEAR(Time::time() - start, 1.0, 1e-9);
  // After 864,060 frames the clock must read 14,401 s, which summing a rounded 1/60 could miss.
  EXPECT_NEAR(Time::time(), static_cast<double>(Time::frameCount()) / 60.0, 1e-9);
}

TEST_F(TimeTest, ManualWallClockMovesUnixTimeByHand) {
  {
    ManualWallClock clock(int64_t{1'700'000'000});
    EXPECT_EQ(WallClock::UnixSeconds(), 1'700'000'000);
    clock.Advance(std::chrono::hours(24));
    // A day adds 86,400 seconds.
    EXPECT_EQ(WallClock::UnixSeconds(), 1'700'086'400);
    clock.Set(std::chrono::system_clock::time_point(std::chrono::seconds(5)));
    EXPECT_EQ(WallClock::UnixSeconds(), 5);
  }
  // Back on the system clock, which is well past the injected moment.
  EXPECT_GT(WallClock::UnixSeconds(), 1'700'000'000);
}

TEST_F(TimeTest, RealtimeSinceStartupReadsTheInjectedMonotonicClock) {
  double now = 12.5;
  WallClock::SetMonotonic([&now] { return now; });
  EXPECT_EQ(Time::realtimeSinceStartup(), 12.5);
  now = 13.0;
  EXPECT_EQ(Time::realtimeSinceStartup(), 13.0);
  // The clock function refers to the local now, so it must be removed before this test returns.
  WallClock::Restore();
  EXPECT_NE(Time::realtimeSinceStartup(), 13.0);
}

}  // namespace
}  // namespace engine
