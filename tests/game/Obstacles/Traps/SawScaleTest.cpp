/*
 * Steps a loaded test level through a saw's growth and checks its size, position and done flag at
 * chosen frames. Each test finds its saw by name, fires it through HandlePlayerTriggerPoint and
 * then counts steps, sixty to the second. The checks hang on exact frame counts, so one added step
 * shifts what they measure.
 */
#include "game/Obstacles/Traps/SawScale.h"

#include <gtest/gtest.h>

#include "tests/game/Obstacles/Traps/TrapWorld.h"

namespace {

using namespace TrapTesting;

class SawScaleTest : public TestSceneWorld {
 protected:
  void SetUp() override {
    LoadTestScene("SawScale");
    scene_.Step();  // the level's objects start
  }
  SawScale* Saw(const char* name) const { return FindInLevel(CurrentLevel(), name)->GetComponent<SawScale>(); }
  static engine::Vector3 VisualScale(SawScale* saw) { return saw->transform()->Find("Visual")->localScale(); }
  static engine::Vector3 Position(SawScale* saw) { return saw->transform()->position(); }
};

TEST_F(SawScaleTest, GrowingInPlaceSnapsBackToItsOwnSizeAtTheEnd) {
  SawScale* saw = Saw("GrowingSaw");
  const engine::Vector3 at = Position(saw);
  saw->HandlePlayerTriggerPoint();
  game_.Step(30);
  EXPECT_GT(VisualScale(saw).x, 1.0f);
  EXPECT_LT(VisualScale(saw).x, 4.0f);
  EXPECT_EQ(VisualScale(saw).x, VisualScale(saw).y);
  // Step 59 is the last one before the end: the scale is close to 4 here, and the next step drops
  // it back to 1.
  game_.Step(29);
  EXPECT_GT(VisualScale(saw).x, 3.9f);
  game_.Step();  // one second
  EXPECT_EQ(VisualScale(saw), (engine::Vector3{1.0f, 1.0f, 0.0f}));
  EXPECT_EQ(Position(saw), at);
  EXPECT_FALSE(saw->IsActionDone());
}

TEST_F(SawScaleTest, MovingAndGrowingEndsOnTargetAtFullSizeAfterTheDefaultFiveSeconds) {
  SawScale* saw = Saw("MovingSaw");
  const engine::Vector3 at = Position(saw);
  saw->HandlePlayerTriggerPoint();
  game_.Step(60);
  // The move of one unit is over after 60 steps and already counts as done, while the growth runs
  // on to step 300.
  EXPECT_EQ(Position(saw).x, at.x - 1.0f);
  EXPECT_EQ(Position(saw).y, at.y);
  EXPECT_TRUE(saw->IsActionDone());
  EXPECT_LT(VisualScale(saw).x, 2.0f);
  game_.Step(240);
  EXPECT_EQ(VisualScale(saw), (engine::Vector3{2.0f, 2.0f, 2.0f}));
  game_.Step(60);
  EXPECT_EQ(VisualScale(saw), (engine::Vector3{2.0f, 2.0f, 2.0f}));
}

TEST_F(SawScaleTest, AGrowingSawReachesTheCharacterAndKills) {
  EventLog events;
  game_.Step(30);
  ASSERT_TRUE(IsCharacterShown());
  Saw("GrowingSaw")->HandlePlayerTriggerPoint();
  // Growth lasts 60 steps before the size snaps back, so the hit has to come within that limit.
  EXPECT_GT(StepUntilCharacterHidden(60), 0);
  EXPECT_EQ(events.Named("death").size(), 1u);
}

TEST_F(SawScaleTest, RemovedMidGrowthTheVisualStopsAndTheHubForgetsIt) {
  SawScale* saw = Saw("GrowingSaw");
  engine::Transform* visual = saw->transform()->Find("Visual");
  const int handlers = Scarrow::EventManager::Instance()->ShowTraps.Count();
  saw->HandlePlayerTriggerPoint();
  game_.Step(20);
  // Destroys the component alone; its object and the visual stay, so the scale can still be read.
  engine::Destroy(saw);
  game_.Step();
  const engine::Vector3 frozen = visual->localScale();
  EXPECT_GT(frozen.x, 1.0f);
  game_.Step(60);
  EXPECT_EQ(visual->localScale(), frozen);
  EXPECT_EQ(Scarrow::EventManager::Instance()->ShowTraps.Count(), handlers - 1);
}

}  // namespace
