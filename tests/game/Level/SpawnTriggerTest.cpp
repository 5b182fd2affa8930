#include <gtest/gtest.h>

#include "tests/game/Obstacles/Modifiers/ModifierLevel.h"

namespace {

using ModifierTesting::ModifierLevel;

// A trigger line drawn over the start point fires as the duck appears in it, like any other
// line the duck enters (the level's pieces are still starting up on that first frame).
TEST_F(ModifierLevel, ATriggerLineOverTheStartPointFiresWhenTheDuckAppears) {
  nlohmann::json level = ReadFixture("JumpPad");
  const nlohmann::json start = Child(level, "StartPoint")["position"];
  level["children"].push_back({{"name", "Block"},
                               {"id", "block"},
                               {"position", {0, 4}},
                               {"components",
                                {{{"type", "ObstacleMove"},
                                  {"fields", {{"_direction", "Up"}, {"_speed", 6}, {"_distance", 1}}}}}}});
  level["children"].push_back({{"name", "StartLine"},
                               {"layer", 7},
                               {"position", start},
                               {"components",
                                {{{"type", "BoxCollider2D"}, {"fields", {{"isTrigger", true}, {"size", {2, 2}}}}},
                                 {{"type", "TriggerPoint"}, {"fields", {{"_obstacle", {{"ref", "block"}}}}}}}}});
  LoadDocument(level);
  Step(30);
  EXPECT_FLOAT_EQ(InLevel("Block")->transform()->position().y, 5.0f);
}

}  // namespace
