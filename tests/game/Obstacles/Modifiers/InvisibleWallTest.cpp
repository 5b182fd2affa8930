#include <gtest/gtest.h>

#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Managers/EventManager.h"
#include "game/Obstacles/Modifiers/InvisibleWall.h"
#include "game/Obstacles/TriggerPoint.h"
#include "tests/game/Obstacles/Modifiers/ModifierLevel.h"

namespace {

class InvisibleWallTest : public ModifierTesting::ModifierLevel {
 protected:
  static bool Shown(const char* wall) { return InLevel<engine::SpriteRenderer>(wall)->enabled(); }
};

// Running right, the duck is stopped by a block nobody can see; the bump shows it for good.
// The debug highlight shows every invisible wall above the level in red; switched off, only
// the walls already bumped into stay shown, in their own order and tint. A trigger point
// moves the wall as a mover.
TEST_F(InvisibleWallTest, AnInvisibleWallIsSolidHiddenUntilBumpedAndMovesWhenTriggered) {
  Load("InvisibleWall");
  Step();
  EXPECT_FALSE(Shown("HiddenBlock"));
  EXPECT_FALSE(Shown("HiddenLedge"));
  const engine::Vector3 block = InLevel("HiddenBlock")->transform()->position();

  Play("1 press D\n90 release D", 100);
  EXPECT_NEAR(DuckPosition().x, block.x - 0.5f - 0.375f, 0.02f) << "stopped at the block";
  EXPECT_TRUE(Shown("HiddenBlock"));
  EXPECT_TRUE(InLevel<Scarrow::InvisibleWall>("HiddenBlock")->HasAlreadyCollided());
  EXPECT_FALSE(Shown("HiddenLedge"));

  auto* blockSprite = InLevel<engine::SpriteRenderer>("HiddenBlock");
  auto* ledgeSprite = InLevel<engine::SpriteRenderer>("HiddenLedge");
  const int order = blockSprite->sortingOrder();
  const engine::Color tint = blockSprite->color();
  Scarrow::CheatSwitches::IsShowTraps = true;
  Scarrow::EventManager::Instance()->ShowTraps.Invoke();
  for (engine::SpriteRenderer* sprite : {blockSprite, ledgeSprite}) {
    EXPECT_TRUE(sprite->enabled());
    EXPECT_EQ(sprite->sortingOrder(), 150);
    EXPECT_EQ(sprite->color(), (engine::Color{1.0f, 0.0f, 0.0f, 1.0f}));
  }
  Scarrow::CheatSwitches::IsShowTraps = false;
  Scarrow::EventManager::Instance()->ShowTraps.Invoke();
  EXPECT_TRUE(blockSprite->enabled());
  EXPECT_EQ(blockSprite->sortingOrder(), order);
  EXPECT_EQ(blockSprite->color(), tint);
  EXPECT_FALSE(ledgeSprite->enabled());

  InLevel<Scarrow::TriggerPoint>("RiseLine")->HandlePlayerTriggerPoint();
  Step(60);
  EXPECT_EQ(InLevel("HiddenBlock")->transform()->position().y, block.y + 2.0f) << "risen as its mover says";
}

struct GateCase {
  const char* name;
  float startX;
  bool crossesTheLine;
};

class InvisibleWallTriggerPointTest : public InvisibleWallTest, public ::testing::WithParamInterface<GateCase> {};

// The hidden gate cannot be touched until the line fires it: a duck that crosses the line is
// stopped at the gate (which shows once bumped, and never moves); one that starts past the
// line runs straight through where the gate stands.
TEST_P(InvisibleWallTriggerPointTest, TheGateIsSolidOnlyOnceItsLineIsCrossed) {
  const GateCase& c = GetParam();
  nlohmann::json level = ReadFixture("InvisibleWallTriggerPoint");
  Child(level, "StartPoint")["position"] = {c.startX, -5.5f};
  LoadDocument(level);
  Step();
  const engine::Vector3 gate = InLevel("HiddenGate")->transform()->position();
  EXPECT_FALSE(InLevel<engine::Collider2D>("HiddenGate")->enabled());
  EXPECT_FALSE(Shown("HiddenGate"));

  Play("1 press D", 60);
  EXPECT_EQ(InLevel<engine::Collider2D>("HiddenGate")->enabled(), c.crossesTheLine);
  EXPECT_EQ(Shown("HiddenGate"), c.crossesTheLine);
  EXPECT_EQ(InLevel("HiddenGate")->transform()->position(), gate);
  if (c.crossesTheLine) {
    EXPECT_NEAR(DuckPosition().x, gate.x - 0.5f - 0.375f, 0.02f);
  } else {
    EXPECT_GT(DuckPosition().x, gate.x + 1.0f);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, InvisibleWallTriggerPointTest,
                         ::testing::Values(GateCase{"CrossingTheLineBuildsTheGate", -3.5f, true},
                                           GateCase{"StartingPastTheLineLeavesNoGate", -0.75f, false}),
                         [](const ::testing::TestParamInfo<GateCase>& info) { return std::string(info.param.name); });

}  // namespace
