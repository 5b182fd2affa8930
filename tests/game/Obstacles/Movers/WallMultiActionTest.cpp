/*
 * Plays a WallMultiAction script of timed moves and turns and samples the wall midway and at the
 * end of its steps. One trigger starts the whole list; at 60 steps a second the three known
 * actions take 30 steps each, so the checks fall on fixed step counts.
 */
#include "game/Obstacles/Movers/WallMultiAction.h"

#include <gtest/gtest.h>

#include "engine/math/Mathf.h"
#include "tests/game/Obstacles/Movers/MoverWorld.h"

namespace {

using WallMultiActionTest = MoverTesting::MoverWorld;

TEST_F(WallMultiActionTest, PlaysItsStepsOneAfterAnotherToAbsoluteTargetsAndNeverReportsDone) {
  engine::GameObject* wall = Build(
      {{"name", "Wall"},
       {"position", {1, 1}},
       {"components",
        {{{"type", "WallMultiAction"},
          {"fields",
           {{"_listProbs",
             {{{"action", "Move"}, {"moveProb", {{"position", {3, 0}}, {"timeMove", 0.5}}}},
              {{"action", "Rotate"}, {"rotateProb", {{"angle", 270}, {"timeRotate", 0.5}}}},
              // Not a known action: it adds nothing, not even time.
              {{"action", 7}, {"moveProb", {{"position", {-9, -9}}}}},
              {{"action", "Move"}, {"moveProb", {{"position", {3, 4}}, {"timeMove", 0.5}}}}}}}}}}}});
  auto* script = wall->GetComponent<Scarrow::WallMultiAction>();
  scene_.Step();
  scene_.Step(10);
  EXPECT_EQ(X(wall), 1.0f) << "waits for its trigger";

  script->HandlePlayerTriggerPoint();
  scene_.Step(30);
  // The position in a step is a target, not an offset: starting from (1, 1), an offset of (3, 0)
  // would have ended at (4, 1).
  EXPECT_EQ(X(wall), 3.0f);
  EXPECT_EQ(Y(wall), 0.0f);
  EXPECT_NEAR(Z(wall), 0.0f, 1e-3f);

  scene_.Step(15);
  EXPECT_LT(Z(wall), 0.0f) << "270 is reached the short way, clockwise";
  EXPECT_GT(Z(wall), -90.0f);

  scene_.Step(15);
  EXPECT_NEAR(engine::Mathf::DeltaAngle(Z(wall), 270.0f), 0.0f, 1e-3f);
  // Halfway through the last move. Had the unknown action taken up half a second, the wall would
  // still be at y = 0.
  scene_.Step(15);
  EXPECT_GT(Y(wall), 0.0f) << "the last move follows the turn at once";
  EXPECT_LT(Y(wall), 4.0f);

  scene_.Step(15);
  EXPECT_EQ(X(wall), 3.0f);
  EXPECT_EQ(Y(wall), 4.0f);
  scene_.Step(60);
  EXPECT_FALSE(script->IsActionDone());
}

}  // namespace
