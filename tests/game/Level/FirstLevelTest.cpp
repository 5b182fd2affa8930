#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "game/Character/Character.h"
#include "game/Character/CharacterGroundCheck.h"
#include "tests/harness/GameHarness.h"

namespace {

using engine::Key;

struct RunCase {
  const char* name;
  bool jump;
  bool passesTheCrate;
};

// Level 1 teaches running and jumping: running right alone stops at the crate; a jump on the
// way clears it and the duck reaches the flag, which completes the level.
TEST(FirstLevel, RunningStopsAtTheCrateAndAJumpClearsIt) {
  for (const RunCase& c : {RunCase{"run", false, false}, RunCase{"run and jump", true, true}}) {
    SCOPED_TRACE(c.name);
    grindleby::testing::GameHarness game;
    ASSERT_TRUE(game.LoadTestLevel(1));
    game.Step(10);  // settle on the floor
    Scarrow::Character* duck = grindleby::testing::GameHarness::Character();
    ASSERT_NE(duck, nullptr);
    game.Press(Key::D);
    if (c.jump) {
      game.Step(3);
      game.Hold(Key::Space, 2);
      game.Step(85);
    } else {
      game.Step(90);
    }
    if (c.passesTheCrate) {
      EXPECT_EQ(game.Events("goal_reached"), (std::vector<nlohmann::json>{nlohmann::json{{"level", 1}}}));
    } else {
      EXPECT_LT(duck->transform()->position().x, -0.5f);  // the crate's left face
      EXPECT_TRUE(duck->CharacterGroundCheck()->OnGround());
      EXPECT_TRUE(game.Events("goal_reached").empty());
    }
  }
}

}  // namespace
