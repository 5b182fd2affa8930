/*
 * Builds an ObstacleMove from JSON fields, triggers it and counts steps of 1/60 s until it lands.
 * MakeMover steps the scene once so the mover takes its start before the trigger, and leaves the
 * object in mover_, which the X and Y checks read. Unrotated movers must hit their end point
 * exactly, turned ones within a tolerance. The ShowTraps test builds its own object, because it
 * needs a SpriteRenderer beside the mover and reaches it through the hub's event.
 */
#include "game/Obstacles/Movers/ObstacleMove.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/Common/CheatSwitches.h"
#include "tests/game/Obstacles/Movers/MoverWorld.h"

namespace {

using MoverTesting::MoverWorld;
using Scarrow::ObstacleMove;

class ObstacleMoveTest : public MoverWorld {
 protected:
  // The switch is static and outlives the scene, so it is put back here; left on, it would carry
  // over into the next test.
  void TearDown() override { Scarrow::CheatSwitches::IsShowTraps = false; }

  // A mover at (1, 2) with the given fields, its start already taken.
  ObstacleMove* MakeMover(nlohmann::json fields, float rotation = 0.0f) {
    engine::GameObject* object =
        Build({{"name", "Mover"}, {"position", {1, 2}}, {"rotation", rotation},
               {"components", {{{"type", "ObstacleMove"}, {"fields", std::move(fields)}}}}});
    mover_ = object;
    scene_.Step();
    return object->GetComponent<ObstacleMove>();
  }

  // The object of the latest MakeMover call. A second call replaces it, so a test with two movers
  // must save the first pointer.
  engine::GameObject* mover_ = nullptr;
};

struct OneWayCase {
  std::string name;
  std::string direction;
  float speed;
  float distance;
  int framesToArrive;  // the first step whose move reaches the distance
  float targetX, targetY;
};

class OneWayMoveTest : public ObstacleMoveTest, public ::testing::WithParamInterface<OneWayCase> {};

TEST_P(OneWayMoveTest, EndsExactlyOnTargetOnTheStepThatReachesIt) {
  const OneWayCase& c = GetParam();
  ObstacleMove* mover = MakeMover({{"_direction", c.direction}, {"_speed", c.speed}, {"_distance", c.distance}});
  scene_.Step(10);
  EXPECT_EQ(X(mover_), 1.0f) << "nothing moves before the trigger";

  mover->HandlePlayerTriggerPoint();
  scene_.Step(c.framesToArrive - 1);
  EXPECT_FALSE(mover->IsActionDone());
  // Both axes are tested together because a straight move has one of them on target from the
  // start: "Right" keeps y at 2 throughout.
  EXPECT_FALSE(X(mover_) == c.targetX && Y(mover_) == c.targetY);

  scene_.Step();
  EXPECT_TRUE(mover->IsActionDone());
  // Exact equality holds although nine steps of 7/60 add up to 1.05: the arriving step puts the
  // mover on the target instead of leaving the overshoot.
  EXPECT_EQ(X(mover_), c.targetX);
  EXPECT_EQ(Y(mover_), c.targetY);

  scene_.Step(30);
  EXPECT_EQ(X(mover_), c.targetX) << "a finished mover stays";
  EXPECT_EQ(Y(mover_), c.targetY);
}

INSTANTIATE_TEST_SUITE_P(
    Directions, OneWayMoveTest,
    ::testing::Values(
        // 7/60 per step: the ninth step reaches 1.05, past the 1-unit leg.
        OneWayCase{"RightOvershooting", "Right", 7.0f, 1.0f, 9, 2.0f, 2.0f},
        OneWayCase{"LeftOvershooting", "Left", 7.0f, 1.0f, 9, 0.0f, 2.0f},
        OneWayCase{"Down", "Down", 6.0f, 2.0f, 20, 1.0f, 0.0f},
        // (1, 1) per unit of speed: √2 × 6/60 per step reaches 1 on the eighth step; the target is one distance along each axis.
        OneWayCase{"NoneGoesDiagonallyUpRight", "None", 6.0f, 1.0f, 8, 2.0f, 3.0f}),
    [](const auto& info) { return info.param.name; });

TEST_F(ObstacleMoveTest, StartsOnTheFirstStepAfterTheTriggerAndWaitsOutItsDelay) {
  ObstacleMove* prompt = MakeMover({{"_direction", "Up"}, {"_speed", 6}, {"_distance", 3}});
  prompt->HandlePlayerTriggerPoint();
  scene_.Step();
  EXPECT_NEAR(Y(mover_), 2.1f, 1e-5f);

  engine::GameObject* first = mover_;
  ObstacleMove* delayed = MakeMover({{"_direction", "Up"}, {"_speed", 6}, {"_distance", 3}, {"_timeDelayMove", 0.25f}});
  delayed->HandlePlayerTriggerPoint();
  scene_.Step(14);  // 14/60 s waited, short of 0.25
  EXPECT_EQ(Y(mover_), 2.0f);
  // 17/60 s is about 0.283, past the delay, so the mover has left y = 2 by now.
  scene_.Step(3);
  EXPECT_GT(Y(mover_), 2.0f);
  // The first mover kept running through the second one's setup and delay: 19 steps of 0.1 put it
  // near 3.9, while the delayed one has moved for three steps at most.
  EXPECT_GT(Y(first), Y(mover_));
}

TEST_F(ObstacleMoveTest, OutAndBackEndsExactlyAtItsStartAndReportsDone) {
  ObstacleMove* mover = MakeMover({{"_direction", "Right"}, {"_speed", 7}, {"_distance", 1}, {"_isMoveBack", true}});
  mover->HandlePlayerTriggerPoint();
  float farthest = 0.0f;
  int frames = 0;
  // The cap of 600 makes a mover that never finishes fail the assertion below instead of hanging
  // the run.
  while (!mover->IsActionDone() && frames < 600) {
    scene_.Step();
    ++frames;
    farthest = std::fmax(farthest, X(mover_));
  }
  ASSERT_TRUE(mover->IsActionDone());
  EXPECT_EQ(frames, 18) << "nine steps out to 2.05, nine back";
  // The turning point is not snapped to 2.0 as a one-way end is; the way back starts from the
  // overshoot, and the final position is the exact start.
  EXPECT_NEAR(farthest, 2.05f, 1e-4f);
  EXPECT_EQ(X(mover_), 1.0f);
  EXPECT_EQ(Y(mover_), 2.0f);
}

TEST_F(ObstacleMoveTest, ATurnedOneWayMoverEndsAlongItsOwnAxes) {
  // Turned upside down, a spike told to go "Up" goes down and must end there, not above.
  ObstacleMove* mover = MakeMover({{"_direction", "Up"}, {"_speed", 6}, {"_distance", 2}}, 180.0f);
  mover->HandlePlayerTriggerPoint();
  scene_.Step(20);
  ASSERT_TRUE(mover->IsActionDone());
  // A rotated direction carries rounding from the turn, hence the tolerance. From y = 2 the leg of
  // 2 ends at 0; a target taken along world up would be 4.
  EXPECT_NEAR(X(mover_), 1.0f, 1e-4f);
  EXPECT_NEAR(Y(mover_), 0.0f, 1e-4f);
}

TEST_F(ObstacleMoveTest, LoopingMoverTurnsAtEveryLegInItsOwnAxesAndNeverReportsDone) {
  // Turned a quarter counter-clockwise, its "Right" is world up.
  ObstacleMove* mover = MakeMover({{"_direction", "Right"}, {"_speed", 7}, {"_distance", 1}, {"_isLoopMove", true}}, 90.0f);
  mover->HandlePlayerTriggerPoint();
  int turns = 0;
  float previousY = Y(mover_);
  float previousStep = 0.0f;
  for (int frame = 0; frame < 600; ++frame) {
    scene_.Step();
    ASSERT_FALSE(mover->IsActionDone()) << "frame " << frame;
    EXPECT_NEAR(X(mover_), 1.0f, 1e-4f);
    const float step = Y(mover_) - previousY;
    // A turn is a change of sign between two successive steps. The zero start value keeps the
    // first frame from counting as one.
    if (previousStep != 0.0f && std::signbit(step) != std::signbit(previousStep)) ++turns;
    previousStep = step;
    previousY = Y(mover_);
    EXPECT_GE(Y(mover_), 2.0f - 1e-4f);
    EXPECT_LE(Y(mover_), 3.05f + 1e-4f);
  }
  // Legs of nine steps, each overshooting by 0.05 and measured from where the last one ended.
  EXPECT_EQ(turns, 66);
}

TEST_F(ObstacleMoveTest, ShowTrapsDrawsItRedAboveTheLevelAndBackToItsOwnLook) {
  engine::GameObject* object = Build(
      {{"name", "Mover"},
       {"id", "mover"},
       {"components",
        {{{"type", "SpriteRenderer"}, {"fields", {{"sortingOrder", 4}}}},
         {{"type", "ObstacleMove"}, {"fields", {{"_sprRenderer", {{"ref", "mover"}}}, {"_color", "#336699"}}}}}}});
  scene_.Step();
  auto* renderer = object->GetComponent<engine::SpriteRenderer>();
  const engine::Color tint{0x33 / 255.0f, 0x66 / 255.0f, 0x99 / 255.0f, 1.0f};
  EXPECT_EQ(renderer->color(), tint);

  // Invoke passes no argument, so the switch has to be set before the event for the mover to see
  // the new state.
  Scarrow::CheatSwitches::IsShowTraps = true;
  hub_->ShowTraps.Invoke();
  EXPECT_EQ(renderer->sortingOrder(), 150);
  EXPECT_EQ(renderer->color(), engine::Color::Red());

  Scarrow::CheatSwitches::IsShowTraps = false;
  hub_->ShowTraps.Invoke();
  EXPECT_EQ(renderer->sortingOrder(), 4);
  EXPECT_EQ(renderer->color(), tint);

  // The hub outlives the piece, so a destroyed mover must take its handler off the event; the
  // count of 0 after the step shows that it did.
  engine::Destroy(object);
  scene_.Step();
  EXPECT_EQ(hub_->ShowTraps.Count(), 0);
}

}  // namespace
