/*
 * Checks that the stand-alone scene builds the requested level, places the character in it and can
 * restart it repeatedly. A test sets the static request first, then LoadTestScene instantiates the
 * scene and steps one frame so the level exists. Restarts replace the level but keep the
 * character, and each result is read after one further step. The fixture clears the request
 * afterwards so tests do not affect each other.
 */
#include "game/Level/Bootstrap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Scene.h"
#include "engine/resources/Template.h"
#include "engine/resources/TreeDescription.h"
#include "game/Character/Character.h"
#include "game/Managers/CharacterManager.h"
#include "tests/game/Support/AssetSandbox.h"

namespace {

using Scarrow::Bootstrap;

class BootstrapTest : public ::testing::Test {
 protected:
  BootstrapTest() { scene_.MakeCurrent(); }
  void TearDown() override { Bootstrap::RequestLevel(0); }
  void LoadTestScene() {
    ASSERT_NE(engine::Instantiate(engine::Template::LoadResource("Scenes/TestLevel")), nullptr);
    scene_.Step();
    ASSERT_NE(Bootstrap::Instance(), nullptr);
  }
  static Scarrow::Character* Character() { return Scarrow::CharacterManager::Instance()->GetCharacter(); }
  // Gives "none" when no level exists, so a comparison fails with a readable name instead of
  // dereferencing null.
  static std::string PlayedLevel() {
    Scarrow::Level* level = Bootstrap::Instance()->LevelInstance();
    return level ? level->gameObject()->name() : "none";
  }

  // Declared before the scene, so it is set up first and destroyed last.
  grindleby::testing::AssetSandbox sandbox_;
  engine::Scene scene_;
};

TEST_F(BootstrapTest, BuildsTheRequestedLevelWithTheCharacterAtItsStartUnderControl) {
  Bootstrap::RequestLevel(2);
  LoadTestScene();
  EXPECT_EQ(PlayedLevel(), "Level_2");
  ASSERT_NE(Character(), nullptr);
  const engine::Vector3 start = Bootstrap::Instance()->LevelInstance()->CharacterStartPosition();
  EXPECT_EQ(Bootstrap::Instance()->LevelStartPosition(), (engine::Vector2{start.x, start.y}));
  EXPECT_EQ(Character()->transform()->position().x, start.x);
  EXPECT_EQ(Character()->CurState(), Scarrow::Character::State::CanControl);
  EXPECT_TRUE(Character()->gameObject()->activeSelf());

  // The floor holds the character up: it settles on the ground where it started.
  scene_.Step(60);
  EXPECT_TRUE(Character()->CharacterGroundCheck()->OnGround());
  EXPECT_NEAR(Character()->transform()->position().y, start.y, 0.1f);
}

// A request of 0, as TearDown leaves it, counts as no request.
TEST_F(BootstrapTest, WithoutARequestItPlaysItsOwnTemplate) {
  LoadTestScene();
  EXPECT_EQ(PlayedLevel(), "Level_1");
}

TEST_F(BootstrapTest, RestartReplacesTheLevelAndKeepsTheCharacter) {
  Bootstrap::RequestLevel(3);
  LoadTestScene();
  Scarrow::Level* first = Bootstrap::Instance()->LevelInstance();
  Scarrow::Character* character = Character();
  Bootstrap::Instance()->RestartLevel();
  // The old level is gone only after this step, so the count of levels below has to wait for it.
  scene_.Step();
  EXPECT_NE(Bootstrap::Instance()->LevelInstance(), first);
  EXPECT_EQ(PlayedLevel(), "Level_3");
  EXPECT_EQ(Character(), character);
  int levels = 0;
  for (engine::GameObject* root : scene_.RootObjects()) levels += root->GetComponent<Scarrow::Level>() ? 1 : 0;
  EXPECT_EQ(levels, 1);
}

// A restart wakes the spare copy made after the last build; restarts that come before the next
// spare is ready build from the template. Either way the level is the one a first build makes.
TEST_F(BootstrapTest, EveryRestartPlaysTheLevelAsItsFirstBuildDid) {
  Bootstrap::RequestLevel(3);
  LoadTestScene();
  // Taken one step after the build; each restart below is also compared after exactly one step, so
  // both trees are the same age.
  const nlohmann::json firstFrame = engine::DescribeTree(Bootstrap::Instance()->LevelInstance()->gameObject());
  // Gives the spare copy time to be made. The loop steps only once between restarts, so the second
  // and third come too soon for another spare.
  scene_.Step(2);
  for (const char* when : {"with the spare ready", "at once again", "at once a third time"}) {
    Bootstrap::Instance()->RestartLevel();
    scene_.Step();
    Scarrow::Level* level = Bootstrap::Instance()->LevelInstance();
    ASSERT_NE(level, nullptr) << when;
    EXPECT_TRUE(level->gameObject()->activeInHierarchy()) << when;
    EXPECT_EQ(engine::DescribeTree(level->gameObject()), firstFrame) << when;
  }
  int levels = 0;
  for (engine::GameObject* root : scene_.RootObjects()) {
    // The activity check keeps a sleeping spare from being counted as a second level.
    levels += root->activeInHierarchy() && root->GetComponentInChildren<Scarrow::Level>() ? 1 : 0;
  }
  EXPECT_EQ(levels, 1);
}

}  // namespace
