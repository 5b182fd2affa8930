#include "game/Level/Boundary.h"

#include <gtest/gtest.h>

#include "engine/physics/Collider2D.h"
#include "tests/game/Obstacles/Traps/TrapWorld.h"

namespace {

using namespace TrapTesting;

class BoundaryTest : public TestSceneWorld {
 protected:
  engine::GameObject* Zone() const { return FindInLevel(CurrentLevel(), "Boundary"); }
};

TEST_F(BoundaryTest, ItSitsJustBelowTheScreen) {
  LoadTestScene("Boundary");
  scene_.Step();  // the level's objects start
  // The camera shows y −8 … 8; the zone is one unit tall.
  EXPECT_EQ(Zone()->transform()->position().y, -8.5f);
  EXPECT_EQ(Zone()->transform()->position().x, 0.0f);
}

TEST_F(BoundaryTest, LethalThenSolidUnderGodModeThenLethalAgain) {
  EventLog events;
  LoadTestScene("Boundary");
  ASSERT_GT(StepUntilCharacterHidden(120), 0) << "the fall never reached the zone";
  ASSERT_EQ(events.Named("death").size(), 1u);
  // The kill zone is named as the trap; the duck died by its top edge, below the floor.
  const nlohmann::json death = events.Named("death")[0];
  EXPECT_EQ(death["trap"], "Boundary");
  EXPECT_NEAR(death["x"].get<double>(), Character()->transform()->position().x, 0.006);
  EXPECT_NEAR(death["y"].get<double>(), Character()->transform()->position().y, 0.006);
  EXPECT_LT(death["y"].get<double>(), -7.0);

  // God mode before the restart: the new level's zone is a floor.
  Scarrow::CharacterManager::Instance()->SetGodModeStatus(true);
  game_.Step(31);
  ASSERT_TRUE(IsCharacterShown());
  EXPECT_FALSE(Zone()->GetComponent<engine::Collider2D>()->isTrigger());
  game_.Step(90);
  EXPECT_TRUE(IsCharacterShown());
  EXPECT_NEAR(Character()->transform()->position().y, -7.5f, 0.05f);
  EXPECT_EQ(events.Named("death").size(), 1u);

  // Off again while standing on it: lethal at once.
  Scarrow::CharacterManager::Instance()->SetGodModeStatus(false);
  EXPECT_TRUE(Zone()->GetComponent<engine::Collider2D>()->isTrigger());
  EXPECT_GT(StepUntilCharacterHidden(2), 0);
  EXPECT_EQ(events.Named("death").size(), 2u);
}

}  // namespace
