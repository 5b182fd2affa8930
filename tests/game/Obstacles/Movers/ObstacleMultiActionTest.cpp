/*
 * Runs an ObstacleMultiAction over a list of obstacles and watches when each one starts and stops.
 * MakeSequence builds the sequencer as the root with the obstacles as its children, so the
 * references resolve inside one object tree. After a single trigger the sequencer is left to
 * itself, and the tests read its progress from the pieces' positions and from the lines caught in
 * log_. One test follows a sequence to its end, the other holds it at an obstacle that never
 * reports done.
 */
#include "game/Obstacles/Movers/ObstacleMultiAction.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "game/Obstacles/Movers/ObstacleMove.h"
#include "game/Obstacles/Movers/ObstacleRotate.h"
#include "tests/game/Obstacles/Movers/MoverWorld.h"

namespace {

using MoverTesting::MoverWorld;

// An object with a straight mover, named and referred to as `name`.
nlohmann::json Mover(const std::string& name, nlohmann::json fields) {
  // The id equals the name, so one string serves both as the "ref" in the sequence list and as the
  // path part that Piece looks up.
  return {{"name", name}, {"id", name}, {"components", {{{"type", "ObstacleMove"}, {"fields", std::move(fields)}}}}};
}

class ObstacleMultiActionTest : public MoverWorld {
 protected:
  // The sequencer of the given obstacle ids, and those obstacles.
  Scarrow::ObstacleMultiAction* MakeSequence(const std::vector<std::string>& ids, nlohmann::json pieces) {
    // The references keep the order of `ids`, which is the order the tests expect the obstacles to
    // fire in.
    nlohmann::json list = nlohmann::json::array();
    for (const std::string& id : ids) list.push_back({{"ref", id}});
    engine::GameObject* root = Build({{"name", "Sequence"},
                                      {"components", {{{"type", "ObstacleMultiAction"}, {"fields", {{"_listObstacles", list}}}}}},
                                      {"children", std::move(pieces)}});
    scene_.Step();
    return root->GetComponent<Scarrow::ObstacleMultiAction>();
  }
  // The root has no position or rotation of its own, so a piece's world position equals the one it
  // has under the root.
  engine::GameObject* Piece(const std::string& name) const { return scene_.Find("Sequence/" + name); }

  // Constructed with the fixture, so it captures from before the sequence is built.
  engine::LogCapture log_;
};

TEST_F(ObstacleMultiActionTest, FiresEachObstacleWhenTheOneBeforeReportsDoneAndClearsItsFlag) {
  nlohmann::json pieces = {
      Mover("Slide", {{"_direction", "Right"}, {"_speed", 6}, {"_distance", 1}}),
      {{"name", "Turn"},
       {"id", "Turn"},
       {"components",
        {{{"type", "ObstacleRotate"},
          {"fields", {{"_objectRotate", {{"ref", "Turn"}}}, {"_directionRotate", "Left"}, {"_angle", 90}, {"_timeRotate", 0.25}}}}}}},
      Mover("Bounce", {{"_direction", "Up"}, {"_speed", 6}, {"_distance", 0.5}, {"_isMoveBack", true}})};
  Scarrow::ObstacleMultiAction* sequence = MakeSequence({"Slide", "Turn", "Bounce"}, pieces);
  engine::GameObject* slide = Piece("Slide");
  engine::GameObject* turn = Piece("Turn");
  engine::GameObject* bounce = Piece("Bounce");

  sequence->HandlePlayerTriggerPoint();
  // Zero stands for "not seen yet"; frames count from 1, so no real frame is mistaken for it.
  int slideArrived = 0, turnStarted = 0, turnEnded = 0, bounceStarted = 0, frame = 0;
  // The loop ends on the sequencer's closing line, or after 300 frames if the sequence gets stuck,
  // which the assertion below then reports.
  while (frame < 300 && !log_.Contains("HERE!")) {
    scene_.Step();
    ++frame;
    // Comparing floats for equality works here because a one-way mover is put exactly on its
    // target when it arrives.
    if (!slideArrived && X(slide) == 1.0f) slideArrived = frame;
    if (!turnStarted && Z(turn) != 0.0f) turnStarted = frame;
    if (!turnEnded && Z(turn) == 90.0f) turnEnded = frame;
    if (!bounceStarted && Y(bounce) != 0.0f) bounceStarted = frame;
  }
  ASSERT_TRUE(log_.Contains("ERROR HERE!"));
  ASSERT_GT(slideArrived, 0);
  EXPECT_GT(turnStarted, slideArrived);
  EXPECT_LE(turnStarted, slideArrived + 2) << "fired on the next check, once a frame";
  EXPECT_GT(bounceStarted, turnEnded);
  // Bounce goes out 0.5 and returns. Finding it at 0 when the closing line appears means the
  // sequence waited for the way back too, not just for the first leg.
  EXPECT_EQ(Y(bounce), 0.0f);
  EXPECT_EQ(log_.Count("ERROR MultiAction!"), 3);
  // All three did finish, yet their flags read false again: the sequencer clears a flag once it
  // has acted on it.
  for (const char* name : {"Slide", "Turn", "Bounce"}) {
    EXPECT_FALSE(Piece(name)->GetComponent<Scarrow::Obstacle>()->IsActionDone()) << name << " flag put back";
  }
}

struct EndlessCase {
  std::string name;
  nlohmann::json piece;
};

// Runs the same two-piece sequence with different first obstacles, which must be named "Endless"
// for the reference and the lookup to work.
class SequenceHeldTest : public ObstacleMultiActionTest, public ::testing::WithParamInterface<EndlessCase> {};

TEST_P(SequenceHeldTest, AnObstacleThatNeverReportsDoneHoldsTheSequenceForGood) {
  MakeSequence({"Endless", "Next"},
               {GetParam().piece, Mover("Next", {{"_direction", "Down"}, {"_speed", 6}, {"_distance", 1}})});
  scene_.Find("Sequence")->GetComponent<Scarrow::ObstacleMultiAction>()->HandlePlayerTriggerPoint();
  scene_.Step(600);
  EXPECT_NE(X(Piece("Endless")), 0.0f) << "the first one was fired";
  EXPECT_EQ(Y(Piece("Next")), 0.0f) << "the second never is";
  // The first obstacle was fired and still no line was written, so the line marks a completed
  // obstacle, not a started one.
  EXPECT_EQ(log_.Count("MultiAction!"), 0);
  EXPECT_FALSE(log_.Contains("HERE!"));
}

// Two ways to hold a sequence: a wall script, which does not report done even after its last step,
// and a mover that loops.
INSTANTIATE_TEST_SUITE_P(
    Endless, SequenceHeldTest,
    ::testing::Values(
        EndlessCase{"WallScript",
                    {{"name", "Endless"},
                     {"id", "Endless"},
                     {"components",
                      {{{"type", "WallMultiAction"},
                        {"fields", {{"_listProbs", {{{"action", "Move"}, {"moveProb", {{"position", {2, 0}}}}}}}}}}}}}},
        EndlessCase{"LoopingMover",
                    Mover(
                        "Endless", {{"_direction", "Right"}, {"_speed", 6}, {"_distance", 1}, {"_isLoopMove", true}})}),
    [](const auto& info) { return info.param.name; });

}  // namespace
