/*
 * Checks how levels are loaded, built, swapped and taken down, in a small scene that holds the
 * managers and the curtains instead of the whole game. A test sets the level number in the user
 * record, calls the manager, steps frames and compares the record in memory, the stored copy and
 * the level that stands in the scene. Level files are removed or written in a sandbox to tell a
 * cached template from one read anew. Timed changes swap the level on the 60th frame, so tests
 * look at frame 59 and again one frame later.
 */
#include "game/Level/LevelManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/resources/Template.h"
#include "framework/Common/Storage/SaveDataHelper.h"
#include "game/Character/Character.h"
#include "game/GameConfigs/GameConfigs.h"
#include "game/Managers/CharacterManager.h"
#include "game/Managers/EventManager.h"
#include "game/Managers/TransitionManager.h"
#include "game/SaveData/SaveDataManager.h"
#include "tests/game/Support/AssetSandbox.h"
#include "tests/game/Support/EventCapture.h"
#include "tests/game/Support/FakeHud.h"

namespace {

using Scarrow::LevelManager;
using Scarrow::SaveDataManager;

class LevelManagerTest : public ::testing::Test {
 protected:
  // The scene becomes current first, so that the objects created after it land in it, and the user
  // data is loaded before any test touches the record. The closing step gives the new components a
  // frame before the first call to the manager.
  void SetUp() override {
    scene_.MakeCurrent();
    save_ = engine::GameObject::Create("SaveDataManager")->AddComponent<SaveDataManager>();
    save_->LoadUserData();
    engine::GameObject::Create("EventManager")->AddComponent<Scarrow::EventManager>();
    engine::GameObject::Create("CharacterManager")->AddComponent<Scarrow::CharacterManager>();
    ASSERT_NE(engine::Instantiate(engine::Template::LoadResource("Ossel/SkinManager")), nullptr);
    curtains_ = engine::Instantiate(engine::Template::LoadResource("Scenes/Curtains"));
    levels_ = engine::GameObject::Create("LevelManager")->AddComponent<LevelManager>();
    scene_.Step();
  }
  Scarrow::UserData& Record() { return save_->GetUserData(); }
  // Reads the storage and not the record in memory, so a test can tell a changed number from a
  // saved one. The result is -1 when nothing was saved or the key is missing.
  static int StoredLevel() {
    auto stored = Plenth::Common::SaveDataHelper::GetJSONData(Scarrow::PlayerPrefsVar::USER_DATA, nullptr);
    return stored && stored->is_object() ? stored->value("CurrentLevel", -1) : -1;
  }
  // The names of the levels in the scene, destroyed ones excluded.
  std::vector<std::string> LevelsInScene() const {
    std::vector<std::string> names;
    for (engine::GameObject* root : scene_.RootObjects()) {
      // A level that was taken down may still be listed as a root until its queued destruction is
      // carried out, hence the check of the flag.
      if (!root->IsDestroyQueued() && root->GetComponent<Scarrow::Level>()) names.push_back(root->name());
    }
    return names;
  }
  // The curtain rests at -50 when open and stands at 0 when closed.
  float LeftCurtainX() const { return curtains_->transform()->Find("LeftCurtain")->position().x; }
  std::string BuiltName() const {
    return levels_->CurrentLevelInstance() ? levels_->CurrentLevelInstance()->gameObject()->name() : "none";
  }

  // Members are destroyed in reverse order, so the scene goes before the sandbox that its assets
  // were loaded from. The pointers below refer to objects in the scene and do not own them.
  grindleby::testing::AssetSandbox sandbox_;
  engine::Scene scene_;
  SaveDataManager* save_ = nullptr;
  LevelManager* levels_ = nullptr;
  engine::GameObject* curtains_ = nullptr;
};

TEST_F(LevelManagerTest, TheLastTemplateLoadedIsReusedForTheSameNumber) {
  ASSERT_TRUE(levels_->IsLevelPrefabExist(2));
  const auto kept = levels_->CurrentLevelPrefab();
  // With the file gone, a second load of level 2 can only succeed from the cache. Loading level 3
  // then takes the single place, and level 2 has nowhere left to come from.
  sandbox_.Remove("Levels/Level_2.json");
  EXPECT_EQ(levels_->LoadLevelPrefab(2), kept);
  EXPECT_NE(levels_->LoadLevelPrefab(3), nullptr);
  EXPECT_EQ(levels_->LoadLevelPrefab(2), nullptr);  // the cache held one number only
}

TEST_F(LevelManagerTest, CheckingTheNextLevelKeepsItsTemplateForTheBuild) {
  Record().CurrentLevel = 1;
  ASSERT_TRUE(levels_->CanChangeToNextLevel());
  // The check above has already loaded level 2, so the build must work without its file.
  sandbox_.Remove("Levels/Level_2.json");
  levels_->CreateLevel(2);
  EXPECT_EQ(BuiltName(), "Level_2");
}

TEST_F(LevelManagerTest, ASecondBuildWithoutARemovalIsIgnored) {
  levels_->CreateLevel(1);
  levels_->CreateLevel(2);
  scene_.Step();
  EXPECT_EQ(LevelsInScene(), std::vector<std::string>{"Level_1"});

  // The manager forgets the level at once: the next build is accepted without a step in between.
  levels_->DestroyCurrentLevel();
  levels_->CreateLevel(2);
  scene_.Step();
  EXPECT_EQ(LevelsInScene(), std::vector<std::string>{"Level_2"});
}

TEST_F(LevelManagerTest, AMissingLevelFallsBackToTheOneBeforeTheRecordsLevel) {
  sandbox_.Remove("Levels/Level_9.json");
  Record().CurrentLevel = 3;
  levels_->CreateLevel(9);
  // The fallback is counted from the record and not from the number asked for: 3 - 1 = 2, not 9 -
  // 1 = 8.
  EXPECT_EQ(BuiltName(), "Level_2");
}

TEST_F(LevelManagerTest, NoLevelBeyondTheLastIsReachable) {
  // A file beyond the last level is present, so the refusal below must come from the limit and not
  // from a missing file.
  sandbox_.Write("Levels/Level_42.json", R"({"name": "Level_42", "components": [{"type": "Level"}]})");
  Record().CurrentLevel = Scarrow::GameConfigs::AMOUNT_OF_LEVELS - 1;
  sandbox_.Write("Levels/Level_41.json", R"({"name": "Level_41", "components": [{"type": "Level"}]})");
  EXPECT_TRUE(levels_->CanChangeToNextLevel());
  Record().CurrentLevel = Scarrow::GameConfigs::AMOUNT_OF_LEVELS;
  EXPECT_FALSE(levels_->CanChangeToNextLevel());
}

TEST_F(LevelManagerTest, JumpsToTheCurrentOrAMissingLevelAreRejectedWithAWarning) {
  Record().CurrentLevel = 2;
  struct Case {
    int level;
    const char* warning;
  };
  for (const Case& c : {Case{2, "Same level, not need to change."}, Case{42, "Level does not exists."},
                        Case{0, "Level does not exists."}}) {
    SCOPED_TRACE(c.level);
    // A new capture for each case keeps the expected count at one.
    engine::LogCapture log;
    levels_->ChangeToLevel(c.level);
    // Seventy frames outlast the 60 that an accepted jump needs, so a delayed change would show up
    // here.
    scene_.Step(70);
    EXPECT_EQ(log.Count(c.warning), 1);
    EXPECT_EQ(Record().CurrentLevel, 2);
  }
  EXPECT_EQ(StoredLevel(), -1);
  EXPECT_EQ(BuiltName(), "none");
}

TEST_F(LevelManagerTest, AJumpFromTheMenusOnlyStoresTheNumber) {
  // Whether the HUD is shown separates a jump from the menus from one during play. Here the number
  // is stored at once and the curtains never move.
  grindleby::testing::FakeHud hud(/*shown=*/false);
  grindleby::testing::EventCapture events;
  levels_->ChangeToLevel(3);
  EXPECT_EQ(Record().CurrentLevel, 3);
  EXPECT_EQ(StoredLevel(), 3);
  scene_.Step(120);
  EXPECT_EQ(BuiltName(), "none");
  EXPECT_EQ(events.Named("level_changed"), (std::vector<nlohmann::json>{nlohmann::json{{"level", 3}}}));
  EXPECT_TRUE(events.Named("level_built").empty());
  EXPECT_EQ(LeftCurtainX(), -50.0f);
}

TEST_F(LevelManagerTest, AJumpDuringPlayRebuildsBehindTheCurtains) {
  grindleby::testing::FakeHud hud(/*shown=*/true);
  levels_->CreateLevel(1);
  levels_->ChangeToLevel(3);
  // After 59 frames the curtains are still closing, and both the level and the record are the old
  // ones. Frame 60 closes them and changes level, record and storage together; 60 more frames open
  // them again.
  scene_.Step(59);
  EXPECT_LT(LeftCurtainX(), 0.0f);
  EXPECT_EQ(BuiltName(), "Level_1");
  EXPECT_EQ(Record().CurrentLevel, 1);
  scene_.Step(1);
  EXPECT_EQ(LeftCurtainX(), 0.0f);
  EXPECT_EQ(BuiltName(), "Level_3");
  EXPECT_EQ(StoredLevel(), 3);
  EXPECT_TRUE(hud.levelTextShown);
  EXPECT_EQ(hud.levelText, "LEVEL 3");
  scene_.Step(60);
  EXPECT_EQ(LeftCurtainX(), -50.0f);
}

TEST_F(LevelManagerTest, SkippingTheLastLevelShowsComingSoonAndDoesNotAdvance) {
  grindleby::testing::FakeHud hud(/*shown=*/true);
  sandbox_.Write("Levels/Level_42.json", R"({"name": "Level_42", "components": [{"type": "Level"}]})");
  Record().CurrentLevel = Scarrow::GameConfigs::AMOUNT_OF_LEVELS;
  levels_->SkipLevel();
  scene_.Step(120);
  EXPECT_EQ(Record().CurrentLevel, Scarrow::GameConfigs::AMOUNT_OF_LEVELS);
  EXPECT_FALSE(Record().HasPassedALevel);
  EXPECT_EQ(hud.comingSoonShown, 1);
  // The fake HUD keeps the values in the order they were set, so a single false means one call
  // that switched the button off.
  EXPECT_EQ(hud.skip, std::vector<bool>{false});
  EXPECT_EQ(hud.home, std::vector<bool>{false});
  EXPECT_EQ(LeftCurtainX(), -50.0f);
}

TEST_F(LevelManagerTest, SkippingAdvancesAndSavesAtOnceThenBuildsAfterASecond) {
  grindleby::testing::FakeHud hud(/*shown=*/true);
  Record().CurrentLevel = 1;
  levels_->CreateLevel(1);
  levels_->SkipLevel();
  EXPECT_EQ(Record().CurrentLevel, 2);
  EXPECT_TRUE(Record().HasPassedALevel);
  // Unlike a jump during play, a skip is stored before the wait, while the old level still stands.
  // Leaving the game within that second keeps the progress.
  EXPECT_EQ(StoredLevel(), 2);
  EXPECT_EQ(hud.replay, std::vector<bool>{false});
  scene_.Step(59);
  EXPECT_EQ(BuiltName(), "Level_1");
  scene_.Step(1);
  EXPECT_EQ(BuiltName(), "Level_2");
  // Replay is switched off for the wait and comes back once the new level is built.
  EXPECT_EQ(hud.replay, (std::vector<bool>{false, true}));
  EXPECT_EQ(hud.levelText, "LEVEL 2");
  EXPECT_EQ(hud.comingSoonShown, 0);
}

TEST_F(LevelManagerTest, TheOneCharacterStandsAtEachNewLevelsStart) {
  Record().CurrentLevel = 1;
  levels_->CreateLevel(1);
  Scarrow::Character* character = Scarrow::CharacterManager::Instance()->GetCharacter();
  ASSERT_NE(character, nullptr);
  EXPECT_EQ(character->transform()->position(), levels_->CurrentLevelInstance()->CharacterStartPosition());
  EXPECT_EQ(character->CurState(), Scarrow::Character::State::Init);  // the caller gives control

  Record().CurrentLevel = 3;
  // This builds without any stepped frame, moves the same character to the new start and gives
  // control itself, which CreateLevel leaves to its caller.
  levels_->ChangeToNextLevel(3);
  EXPECT_EQ(Scarrow::CharacterManager::Instance()->GetCharacter(), character);
  EXPECT_EQ(character->transform()->position(), levels_->CurrentLevelInstance()->CharacterStartPosition());
  EXPECT_EQ(character->CurState(), Scarrow::Character::State::CanControl);
}

TEST_F(LevelManagerTest, RestartBuildsAFreshCopyOfTheRecordsLevel) {
  Record().CurrentLevel = 2;
  levels_->CreateLevel(2);
  Scarrow::Level* first = levels_->CurrentLevelInstance();
  levels_->RestartLevel();
  // The old pointer serves only as an address to compare with, since the restart has taken that
  // level down.
  EXPECT_NE(levels_->CurrentLevelInstance(), first);
  scene_.Step();
  EXPECT_EQ(LevelsInScene(), std::vector<std::string>{"Level_2"});
}

// A build, a restart or a refused skip stays on the level; a jump or a skip moves to another.
TEST_F(LevelManagerTest, EachMoveToAnotherLevelIsAnnounced) {
  grindleby::testing::FakeHud hud(/*shown=*/true);
  grindleby::testing::EventCapture events;
  // Level 3 is the last one there is here.
  for (int level = 4; level <= Scarrow::GameConfigs::AMOUNT_OF_LEVELS; ++level) {
    // Skipping from level 3 is thus refused because no next file exists, a different route from
    // the limit on the number of levels.
    sandbox_.Remove("Levels/Level_" + std::to_string(level) + ".json");
  }
  Record().CurrentLevel = 1;
  levels_->CreateLevel(1);
  levels_->RestartLevel();
  levels_->ChangeToLevel(2);
  scene_.Step(60);
  levels_->SkipLevel();
  scene_.Step(60);
  ASSERT_EQ(BuiltName(), "Level_3");
  levels_->SkipLevel();  // the last level there is
  scene_.Step(60);
  EXPECT_EQ(hud.comingSoonShown, 1);
  using nlohmann::json;
  // The exact list also proves the silence of the build, the restart and the refused skip: only
  // the jump to 2 and the skip to 3 appear, in that order.
  EXPECT_EQ(events.Named("level_changed"), (std::vector<json>{json{{"level", 2}}, json{{"level", 3}}}));
}

}  // namespace

namespace {

// A character riding a moving wall is a child of the level; taking the level down must not take it along.
TEST_F(LevelManagerTest, DestroyingTheLevelNeverDestroysARidingCharacter) {
  levels_->CreateLevel(1);
  scene_.Step();
  Scarrow::Character* character = Scarrow::CharacterManager::Instance()->GetCharacter();
  ASSERT_NE(character, nullptr);
  engine::Transform* platform = levels_->CurrentLevelInstance()->transform()->GetChild(0);
  character->transform()->SetParent(platform, true);
  levels_->DestroyCurrentLevel();
  // The step carries out queued destruction, so a character still attached to the platform would
  // be gone by the checks below.
  scene_.Step();
  // The manager's pointer is compared first, and a mismatch ends the test before the character is
  // used again.
  ASSERT_EQ(Scarrow::CharacterManager::Instance()->GetCharacter(), character);
  EXPECT_EQ(character->transform()->parent(), nullptr);
}

}  // namespace
