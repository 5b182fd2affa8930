#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/resources/Template.h"
#include "game/Character/Character.h"
#include "game/Level/Bootstrap.h"
#include "game/Level/Goal.h"
#include "game/Managers/CharacterManager.h"
#include "tests/game/Support/AssetSandbox.h"
#include "tests/game/Support/EventCapture.h"

namespace {

using engine::Input;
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
    grindleby::testing::AssetSandbox sandbox;
    grindleby::testing::EventCapture events;
    engine::Scene scene;
    scene.MakeCurrent();
    Scarrow::Bootstrap::RequestLevel(1);
    ASSERT_NE(engine::Instantiate(engine::Template::LoadResource("Scenes/TestLevel")), nullptr);
    grindleby::testing::StepFrames(scene, 10);  // settle on the floor
    Scarrow::Character* duck = Scarrow::CharacterManager::Instance()->GetCharacter();
    ASSERT_NE(duck, nullptr);
    for (int frame = 0; frame < 90; ++frame) {
      Input::BeginFrame();
      if (frame == 0) Input::InjectKey(Key::D, true);
      if (c.jump && frame == 3) Input::InjectKey(Key::Space, true);
      if (c.jump && frame == 5) Input::InjectKey(Key::Space, false);
      scene.Step();
    }
    if (c.passesTheCrate) {
      EXPECT_EQ(events.Named("goal_reached"), (std::vector<nlohmann::json>{nlohmann::json{{"level", 1}}}));
    } else {
      EXPECT_LT(duck->transform()->position().x, -0.5f);  // the crate's left face
      EXPECT_TRUE(duck->CharacterGroundCheck()->OnGround());
      EXPECT_TRUE(events.Named("goal_reached").empty());
    }
    Scarrow::Bootstrap::RequestLevel(0);
  }
}

}  // namespace
