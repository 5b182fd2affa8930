/*
 * Runs the goal fixture inside the stand-alone scene, once for each skin, and checks what follows
 * contact with the goal. LoadTestScene writes a patched scene and the level into a sandbox,
 * requests level 1, instantiates the scene and lets it settle. The first test then drives the
 * character into the goal and counts frames until it is hidden and the level is replaced. The
 * second looks only at the freshly built level. The sandbox and the current scene must exist
 * before loading.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Template.h"
#include "game/Character/Character.h"
#include "game/Level/Bootstrap.h"
#include "game/Level/Goal.h"
#include "game/Managers/EventManager.h"
#include "game/SaveData/SaveDataManager.h"
#include "tests/game/Goal/GoalWorld.h"
#include "tests/game/Support/AssetSandbox.h"
#include "tests/game/Support/EventCapture.h"

namespace {

using namespace GoalTesting;
using grindleby::testing::StepFrames;
using Scarrow::Bootstrap;
using Scarrow::Character;

// The stand-alone scene playing the goal fixture as level 1 in `skin`.
void LoadTestScene(const grindleby::testing::AssetSandbox& sandbox, engine::Scene& scene, const std::string& skin) {
  std::ifstream in(GRINDLEBY_TEST_ASSET_DIR "/Scenes/TestLevel.json");
  std::stringstream text;
  text << in.rdbuf();
  std::string testScene = text.str();
  // "Skins/Duck" is ten characters long, hence the 10. The scene file must contain it, because
  // replace throws when find returns npos.
  testScene.replace(testScene.find("Skins/Duck"), 10, "Skins/" + skin);
  sandbox.Write("Scenes/TestLevel.json", testScene);
  sandbox.Write("Levels/Level_1.json", GoalLevelText("Level_1"));
  // The request has to be in place before Instantiate, since the level is built from it while the
  // scene comes up.
  Bootstrap::RequestLevel(1);
  ASSERT_NE(engine::Instantiate(engine::Template::LoadResource("Scenes/TestLevel")), nullptr);
  // These frames also let the character land; the finishing test asserts OnGround right after
  // loading.
  StepFrames(scene, 20);
  ASSERT_NE(Bootstrap::Instance(), nullptr);
  ASSERT_NE(TheCharacter(), nullptr);
  // The request is static and outlives the scene, so it is cleared for whatever loads next. The
  // later restart still replays level 1.
  Bootstrap::RequestLevel(0);
}

struct TestSceneCase {
  const char* skin;
  Approach approach;
  int gone;       // frames after the contact
  int restarted;  // frames after the contact
};

// The stand-alone scene plays the skin's finishing scene, then restarts the same level with
// the character at its start under control; nothing is advanced or saved.
TEST(GoalTestScene, EachSkinsFinishingSceneEndsInARestartOfTheSameLevel) {
  const TestSceneCase cases[] = {
      {"Duck", Approach::OnTheGround, 24, 54},     {"Duck", Approach::InTheAir, 0, 30},
      {"Skeleton", Approach::OnTheGround, 18, 60}, {"Skeleton", Approach::InTheAir, 5, 47},
      {"Thief", Approach::OnTheGround, 0, 30},     {"Thief", Approach::InTheAir, 0, 30},
  };
  for (const TestSceneCase& c : cases) {
    SCOPED_TRACE(std::string(c.skin) + " " + NameOf(c.approach));
    grindleby::testing::AssetSandbox sandbox;
    grindleby::testing::EventCapture events;
    engine::Scene scene;
    scene.MakeCurrent();
    // A failed ASSERT inside the helper returns only from the helper; this wrapper ends the test
    // as well.
    ASSERT_NO_FATAL_FAILURE(LoadTestScene(sandbox, scene, c.skin));
    Bootstrap* bootstrap = Bootstrap::Instance();
    Character* character = TheCharacter();
    ASSERT_TRUE(character->CharacterGroundCheck()->OnGround());
    // The Ref turns false once the first level is destroyed, which is how the loop below tells the
    // old level from its replacement.
    engine::Ref<Scarrow::Level> first = bootstrap->LevelInstance();

    BeginApproach(*character, c.approach, *Scarrow::EventManager::Instance(), *first->GetGoal());
    ASSERT_GT(StepUntilReached(scene, *first->GetGoal()), 0);
    EXPECT_EQ(character->CurState(), Character::State::CannotControl);
    EXPECT_EQ(events.Named("goal_reached"), (std::vector<nlohmann::json>{nlohmann::json{{"level", 1}}}));

    int gone = -1, restarted = -1;
    // Frame 0 is inspected without stepping, so 0 means hidden on the contact frame itself. The
    // duck on the ground vanishes at 24 and restarts at 54. The limit of 90 leaves room beyond the
    // slowest case, 60, and -1 means it never happened.
    for (int frame = 0; frame <= 90 && restarted < 0; ++frame) {
      if (frame > 0) StepFrames(scene);
      // Only the first hidden frame is kept, because the restart shows the character again.
      if (gone < 0 && !character->gameObject()->activeSelf()) gone = frame;
      if (!first && bootstrap->LevelInstance() != nullptr) restarted = frame;
    }
    EXPECT_EQ(gone, c.gone);
    ASSERT_EQ(restarted, c.restarted);
    EXPECT_TRUE(character->gameObject()->activeSelf());
    EXPECT_EQ(character->CurState(), Character::State::CanControl);
    const engine::Vector3 at = character->transform()->position();
    EXPECT_EQ((engine::Vector2{at.x, at.y}), bootstrap->LevelStartPosition());
    StepFrames(scene);
    EXPECT_TRUE(bootstrap->LevelInstance()->GetGoal()->IsArmed());  // a fresh goal, from its start
    EXPECT_EQ(Scarrow::SaveDataManager::Instance()->GetUserData().CurrentLevel, 1);
    EXPECT_TRUE(StoredRecord().is_null());
  }
}

// The skeleton's tomb gate follows the stand-alone scene's own skin.
TEST(GoalTestScene, TheTombGateFollowsTheScenesSkin) {
  for (const char* skin : {"Duck", "Skeleton", "Thief"}) {
    SCOPED_TRACE(skin);
    grindleby::testing::AssetSandbox sandbox;
    engine::Scene scene;
    scene.MakeCurrent();
    ASSERT_NO_FATAL_FAILURE(LoadTestScene(sandbox, scene, skin));
    Scarrow::Goal* goal = Bootstrap::Instance()->LevelInstance()->GetGoal();
    auto* gate = goal->transform()->Find("TombGate")->gameObject()->GetComponent<engine::SpriteRenderer>();
    EXPECT_EQ(gate->enabled(), std::string(skin) == "Skeleton");
  }
}

}  // namespace
