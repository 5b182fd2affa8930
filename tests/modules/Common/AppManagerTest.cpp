/*
 * Boots the main scene in a harness and checks what the start builds, how saved data reaches the
 * modules, how gameplay looks modules up, and when the user record is written back. Data a test
 * wants loaded must be stored before StartApp. The static helpers read and write the stored record
 * directly, going around the live SaveDataManager, so a test can tell the copy in memory from the
 * one in storage.
 */
#include "modules/Common/AppManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/resources/Template.h"
#include "engine/time/Time.h"
#include "framework/Common/Storage/SaveDataHelper.h"
#include "game/GameConfigs/GameConfigs.h"
#include "game/Managers/HapticManager.h"
#include "game/ModuleLinks/GameoverScreen.h"
#include "game/ModuleLinks/GameplayAudio.h"
#include "game/ModuleLinks/GameplayHud.h"
#include "game/ModuleLinks/HudButtons.h"
#include "game/ModuleLinks/ModuleLinks.h"
#include "game/SaveData/SaveDataManager.h"
#include "modules/AudioManager/AudioManager.h"
#include "modules/Common/GameModeContainer.h"
#include "modules/Common/ModulePlaceholders.h"
#include "modules/MenuGameover/Manager/GameoverUIManager.h"
#include "modules/MenuGameplay/Manager/GameplayUIManager.h"
#include "tests/harness/GameHarness.h"

namespace {

using Scarrow::SaveDataManager;

class AppManagerTest : public ::testing::Test {
 protected:
  // Runs after the members are initialised, so scene_ is already bound here.
  AppManagerTest() { scene_.MakeCurrent(); }
  // Loads the one scene and runs its first frame, which starts the app.
  void StartApp() { ASSERT_TRUE(game_.BootMain()); }
  // Starts from first-run data so that the other fields hold usable values and only the level
  // differs.
  static void StoreRecordLevel(int level) {
    Scarrow::UserData data = SaveDataManager::FirstRunUserData();
    data.CurrentLevel = level;
    Plenth::Common::SaveDataHelper::SetJSONData(Scarrow::PlayerPrefsVar::USER_DATA, data.ToJson());
  }
  // Gives -1 when there is no record, when it is not an object or when it has no level, so a save
  // that never happened shows up as a plain mismatch.
  static int StoredLevel() {
    auto stored = Plenth::Common::SaveDataHelper::GetJSONData(Scarrow::PlayerPrefsVar::USER_DATA, nullptr);
    return stored && stored->is_object() ? stored->value("CurrentLevel", -1) : -1;
  }

  // Must stay above scene_: members are initialised in order of declaration, and scene_ refers to
  // the scene inside this harness.
  grindleby::testing::GameHarness game_;
  engine::Scene& scene_ = game_.scene();
};

TEST_F(AppManagerTest, TheManagersContainerHoldsTheEighteenModulesInOrder) {
  StartApp();
  engine::GameObject* managers = Ossel::GameModeContainer::Instance()->Manager();
  ASSERT_NE(managers, nullptr);
  EXPECT_EQ(managers->name(), "Managers");
  std::vector<std::string> names;
  for (engine::Transform* child : managers->transform()->children()) names.push_back(child->gameObject()->name());
  // The vectors are compared whole, so a module added, dropped, renamed or moved fails the test.
  const std::vector<std::string> expected = {
      "EventManager",      "AudioManager",       "HapticManager",     "InputManager",
      "DeathCounter",      "SkinManager",        "LevelManager",      "CharacterManager",
      "AdManager",         "LoadingUIManager",   "MainMenuManager",   "GameplayUIManager",
      "GameoverUIManager", "SettingManager",     "SkinSelectionPopupUIManager",
      "LeaderboardManager", "MenuPopupNoticeManager", "MenuPopupNotice2OptionsManager"};
  EXPECT_EQ(names, expected);
  EXPECT_EQ(engine::Time::targetFrameRate(), 60);
}

TEST_F(AppManagerTest, TheSavedRecordAndSwitchesAreInPlaceBeforeTheModulesStart) {
  // Both values go into storage first because the start reads them; the level and the vibrate
  // switch are then expected in the running modules.
  StoreRecordLevel(7);
  engine::PlayerPrefs::SetInt(Ossel::AudioManager::KEY_VIBRATE, 0);
  StartApp();
  ASSERT_NE(SaveDataManager::Instance(), nullptr);
  EXPECT_TRUE(SaveDataManager::Instance()->HasUserData());
  EXPECT_EQ(SaveDataManager::Instance()->GetUserData().CurrentLevel, 7);
  // The audio module read the saved switch before haptics copied it.
  EXPECT_FALSE(Ossel::AudioManager::Instance()->IsEnableVibrate());
  EXPECT_FALSE(Scarrow::HapticManager::Instance()->CanVibrate());
  EXPECT_EQ(Ossel::AudioManager::Instance()->CurrentMusicId(), "MainBG");
}

// Gameplay finds the very managers the start built, and nothing once they are gone.
TEST_F(AppManagerTest, GameplayFindsTheModulesTheStartBuiltUntilTheyAreDestroyed) {
  using Scarrow::ModuleLinks;
  StartApp();
  ASSERT_NE(Ossel::AudioManager::Instance(), nullptr);
  ASSERT_NE(Ossel::GameplayUIManager::Instance(), nullptr);
  ASSERT_NE(Scarrow::GameoverUIManager::Instance(), nullptr);
  // Pointer equality shows that the lookup returns the same object as the singleton, not another
  // one of the same kind.
  EXPECT_EQ(ModuleLinks::Find<Scarrow::GameplayAudio>(), Ossel::AudioManager::Instance());
  EXPECT_EQ(ModuleLinks::Find<Scarrow::GameplayHud>(), Ossel::GameplayUIManager::Instance());
  EXPECT_EQ(ModuleLinks::Find<Scarrow::GameoverScreen>(), Scarrow::GameoverUIManager::Instance());

  // A second HUD module goes as a second singleton does, and the first stays registered.
  ASSERT_NE(engine::Instantiate(engine::Template::LoadResource("Ossel/GameplayUIManager")), nullptr);
  scene_.Step();
  EXPECT_EQ(ModuleLinks::Find<Scarrow::GameplayHud>(), Ossel::GameplayUIManager::Instance());

  // The managers are children of this container, so destroying it takes all of them along. After
  // the step each lookup must give null and not a stale pointer.
  engine::Destroy(Ossel::GameModeContainer::Instance()->Manager());
  scene_.Step();
  EXPECT_EQ(ModuleLinks::Find<Scarrow::GameplayAudio>(), nullptr);
  EXPECT_EQ(ModuleLinks::Find<Scarrow::GameplayHud>(), nullptr);
  EXPECT_EQ(ModuleLinks::Find<Scarrow::GameoverScreen>(), nullptr);
  // There is no HUD left to receive this call; it has to return quietly, and reaching the end of
  // the test is the check.
  Scarrow::SetHudButtonsInteractable(false);
}

TEST_F(AppManagerTest, GoingToTheBackgroundSavesAndComingBackDoesNotReload) {
  StartApp();
  // A reference to the live record, so the edits below are what the manager saves.
  Scarrow::UserData& record = SaveDataManager::Instance()->GetUserData();
  record.CurrentLevel = 9;
  scene_.BroadcastApplicationPause(true);
  EXPECT_EQ(StoredLevel(), 9);

  // Puts a 4 in storage behind the manager's back while memory holds 9. Coming back must neither
  // load the 4 nor write the 9, so both values have to survive.
  StoreRecordLevel(4);
  scene_.BroadcastApplicationPause(false);
  EXPECT_EQ(record.CurrentLevel, 9);
  EXPECT_EQ(StoredLevel(), 4);

  record.CurrentLevel = 11;
  // Quitting saves as well, without a pause before it: 11 replaces the 4.
  scene_.BroadcastApplicationQuit();
  EXPECT_EQ(StoredLevel(), 11);
}

}  // namespace
