/*
 * Triggers an ObstacleRotate and samples the angle halfway and just after the end of its turn. The
 * parameterised test lets the rotator turn itself and checks direction, end angle and the done
 * flag. The last test points it at a child instead, to show whose angle the turn is counted from.
 * Angles are in degrees, counter-clockwise positive, and go through DeltaAngle where a full turn
 * could separate equal directions.
 */
#include "game/Obstacles/Movers/ObstacleRotate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/math/Mathf.h"
#include "tests/game/Obstacles/Movers/MoverWorld.h"

namespace {

using MoverTesting::MoverWorld;
using Scarrow::ObstacleRotate;

struct TurnCase {
  std::string name;
  std::string direction;
  int angle;
  float ownAngle;
  float expectedEnd;  // reached the short way round from ownAngle
};

class ObstacleRotateTest : public MoverWorld, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(ObstacleRotateTest, TurnsTheShortWayToItsAngleAndReportsDoneAtTheEnd) {
  const TurnCase& c = GetParam();
  engine::GameObject* object = Build(
      {{"name", "Rotator"},
       {"id", "rotator"},
       {"rotation", c.ownAngle},
       {"components",
        {{{"type", "ObstacleRotate"},
          {"fields", {{"_objectRotate", {{"ref", "rotator"}}}, {"_directionRotate", c.direction}, {"_angle", c.angle}}}}}}});
  auto* rotator = object->GetComponent<ObstacleRotate>();
  scene_.Step();
  // The signed short way: from 30 to 120 it is +90, but from 0 to 270 it is -90, so a "Left" of
  // 270 is expected to turn clockwise.
  const float turn = engine::Mathf::DeltaAngle(c.ownAngle, c.expectedEnd);

  rotator->HandlePlayerTriggerPoint();
  scene_.Step(15);  // half of the default half second
  EXPECT_FALSE(rotator->IsActionDone());
  const float halfway = engine::Mathf::DeltaAngle(c.ownAngle, Z(object));
  // The "None" case has no turn and thus no direction to compare; it still has to report done
  // below.
  if (turn != 0.0f) {
    EXPECT_EQ(std::signbit(halfway), std::signbit(turn)) << "turning the short way";
    EXPECT_LT(std::fabs(halfway), std::fabs(turn));
    EXPECT_GT(std::fabs(halfway), 0.0f);
  }

  // 31 steps in all, one more than the 30 that half a second takes, so rounding in the summed time
  // cannot leave the turn unfinished.
  scene_.Step(16);
  EXPECT_TRUE(rotator->IsActionDone());
  EXPECT_NEAR(engine::Mathf::DeltaAngle(Z(object), c.expectedEnd), 0.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Turns, ObstacleRotateTest,
                         ::testing::Values(TurnCase{"LeftAddsToItsOwnAngle", "Left", 90, 30.0f, 120.0f},
                                           TurnCase{"RightSubtracts", "Right", 90, 0.0f, -90.0f},
                                           TurnCase{"ThreeQuartersLeftGoesAQuarterRight", "Left", 270, 0.0f, 270.0f},
                                           TurnCase{"NoneStaysButStillReportsDone", "None", 90, 20.0f, 20.0f}),
                         [](const auto& info) { return info.param.name; });

using RotatorObjectTest = MoverWorld;

TEST_F(RotatorObjectTest, TurnsItsObjectToTheRotatorsOwnAngleAndTheTurn) {
  engine::GameObject* object = Build(
      {{"name", "Rotator"},
       {"rotation", 45},
       {"components",
        {{{"type", "ObstacleRotate"},
          {"fields",
           {{"_objectRotate", {{"ref", "blade"}}}, {"_directionRotate", "Left"}, {"_angle", 90}, {"_timeRotate", 0.25}}}}}},
       {"children", {{{"name", "Blade"}, {"id", "blade"}, {"rotation", -45}}}}});
  scene_.Step();
  object->GetComponent<ObstacleRotate>()->HandlePlayerTriggerPoint();
  // 0.25 s is 15 steps; the other five are slack.
  scene_.Step(20);
  engine::GameObject* blade = scene_.Find("Rotator/Blade");
  ASSERT_NE(blade, nullptr);
  // Z reads the local angle. Counting from the blade's own -45 would end at 45 instead.
  EXPECT_NEAR(Z(blade), 135.0f, 1e-3f) << "the rotator's own 45 plus 90, whatever the blade's start";
  EXPECT_EQ(Z(object), 45.0f);
}

}  // namespace
