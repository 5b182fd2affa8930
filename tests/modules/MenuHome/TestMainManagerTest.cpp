#include "modules/MenuHome/Manager/TestMainManager.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "modules/AudioManager/AudioManager.h"
#include "modules/Common/GameModeContainer.h"
#include "tests/modules/MenuHome/MenuFlow.h"

namespace grindleby::testing {
namespace {

using HomeCompositionTest = MenuFlowTest;

// The home menu builds the kit's modules it has, in order, names each one it has not, and
// opens on the main menu with the music.
TEST_F(HomeCompositionTest, BuildsTheModulesThereAreAndNamesTheRest) {
  ASSERT_TRUE(game_.Load("Scenes/Home"));
  game_.Step();
  engine::GameObject* managers = Ossel::GameModeContainer::Instance()->Manager();
  ASSERT_NE(managers, nullptr);
  std::vector<std::string> built;
  for (engine::Transform* child : managers->transform()->children()) built.push_back(child->gameObject()->name());
  std::vector<std::string> expectedOrder;
  std::set<std::string> missing;
  for (const auto& module : Ossel::TestMainManager::MODULES) {
    const bool logged = game_.Log().Count("(" + std::string(module.path) + ") is not built yet") == 1;
    if (logged) {
      missing.insert(std::string(module.name));
    } else {
      expectedOrder.push_back(std::string(module.name));
    }
  }
  // What exists is built, in order, and nothing is both built and named missing.
  EXPECT_EQ(built, expectedOrder);
  // The account, calendar, coins and rating modules come later; the menu, audio, settings and
  // leaderboard modules are here.
  for (const char* later : {"LoginManager", "DailyChallengeManager", "DailyFreeCoinManager", "RatingManager"}) {
    EXPECT_EQ(missing.count(later), 1u) << later;
  }
  for (const char* here : {"AudioManager", "MainMenuManager", "SettingManager", "LeaderboardManager"}) {
    EXPECT_EQ(missing.count(here), 0u) << here;
  }
  EXPECT_EQ(FrameOf("screen_shown", "Ossel/MainMenuUI"), game_.Frame());
  ASSERT_NE(Menu(), nullptr);
  EXPECT_EQ(Ossel::AudioManager::Instance()->CurrentMusicId(), "MainBG");
  // No "MainUI" template ships, so the spare menu builder makes nothing (and says why).
  EXPECT_EQ(Ossel::TestMainManager::Instance()->CreateMainMenu(), nullptr);
}

}  // namespace
}  // namespace grindleby::testing
