#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Obstacles/Modifiers/InvisibleWallWithDirection.h"
#include "tests/game/Obstacles/Modifiers/ModifierLevel.h"

namespace {

struct OneWayCase {
  const char* name;
  const char* wall;  // "OneWayTop" or "OneWayBot"
  bool fromAbove;    // falls onto it from above, or jumps into it from below
  bool turnsSolid;
};

class InvisibleWallWithDirectionTest : public ModifierTesting::ModifierLevel,
                                       public ::testing::WithParamInterface<OneWayCase> {};

// The duck meets a hidden one-way wall either by falling onto it from 2 units above or by
// jumping from the floor beneath it. A Top wall turns visible and solid only under a fall
// (the duck ends up standing on it); a Bot wall only against a jump (the duck's head stops
// under it). From the other side the duck passes and the wall stays a hidden trigger, until
// it is met from its side (a Top wall jumped through catches the duck coming down).
TEST_P(InvisibleWallWithDirectionTest, TurnsSolidOnlyWhenMetFromItsSide) {
  const OneWayCase& c = GetParam();
  nlohmann::json level = ReadFixture("InvisibleWallWithDirection");
  nlohmann::json& wall = Child(level, c.wall);
  const float height = Fields(wall, "BoxCollider2D")["size"][1].get<float>();
  const float bottom = wall["position"][1].get<float>() - height / 2;
  const float top = bottom + height;
  constexpr float kHead = 0.375f;  // from the duck's centre to the top of its box
  constexpr float kFeet = 0.5f;    // and to its bottom
  Child(level, "StartPoint")["position"] = {wall["position"][0].get<float>(), c.fromAbove ? top + kFeet + 2.0f : -5.5f};
  LoadDocument(level);
  Step();
  auto* oneWay = InLevel<Scarrow::InvisibleWallWithDirection>(c.wall);
  auto* sprite = InLevel<engine::SpriteRenderer>(c.wall);
  ASSERT_NE(oneWay, nullptr);
  EXPECT_FALSE(sprite->enabled()) << "hidden at first";
  EXPECT_FALSE(oneWay->IsSolid());

  if (c.fromAbove) {
    Step(90);
    EXPECT_EQ(oneWay->IsSolid(), c.turnsSolid);
    EXPECT_EQ(sprite->enabled(), c.turnsSolid);
    EXPECT_TRUE(Duck()->CharacterGroundCheck()->OnGround());
    EXPECT_NEAR(DuckPosition().y - kFeet, c.turnsSolid ? top : -6.0f, 0.03f) << "on the wall, or through it on the floor";
    return;
  }
  ASSERT_GT(PlayUntil("5 tap Space", 60, [] { return DuckVelocity().y > 0.0f; }), 0) << "no jump";
  ASSERT_GT(PlayUntil("", 60, [] { return DuckVelocity().y <= 0.0f; }), 0) << "no top of the jump";
  EXPECT_EQ(oneWay->IsSolid(), c.turnsSolid);
  EXPECT_EQ(sprite->enabled(), c.turnsSolid);
  if (c.turnsSolid) {
    // Less than one step of the rise into the wall, and pushed back out of it below.
    EXPECT_LE(DuckPosition().y + kHead, bottom + 0.15f) << "the head stopped at the wall";
    Step(60);
    EXPECT_NEAR(DuckPosition().y - kFeet, -6.0f, 0.03f) << "back down on the floor";
  } else {
    EXPECT_GT(DuckPosition().y - kFeet, top) << "up through the wall";
    Step(60);
    EXPECT_TRUE(oneWay->IsSolid()) << "caught coming down";
    EXPECT_NEAR(DuckPosition().y - kFeet, top, 0.03f);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InvisibleWallWithDirectionTest,
    ::testing::Values(OneWayCase{"TopCatchesAFall", "OneWayTop", true, true},
                      OneWayCase{"TopLetsAJumpThrough", "OneWayTop", false, false},
                      OneWayCase{"BotStopsAJump", "OneWayBot", false, true},
                      OneWayCase{"BotLetsAFallThrough", "OneWayBot", true, false}),
    [](const ::testing::TestParamInfo<OneWayCase>& info) { return std::string(info.param.name); });

}  // namespace
