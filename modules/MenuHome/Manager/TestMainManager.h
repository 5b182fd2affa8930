#pragma once

#include <array>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/coroutine/Coroutine.h"
#include "engine/resources/FieldList.h"
#include "framework/CustomUtils/SingletonMono.h"

namespace Ossel {

// The module kit's home-menu composition: a start component used instead of the app
// manager's start sequence in a scene of its own (Scenes/Home). It builds its modules under
// the "Managers" container, shows the main menu and starts the music. A module whose template
// is not in the assets yet is named in the log and left out.
class TestMainManager : public CustomUtils::SingletonMono<TestMainManager> {
 public:
  struct Module {
    std::string_view path;
    std::string_view name;
    // What the module is, for the line that says it is missing.
    std::string_view role;
  };
  // The modules, in the order they are built.
  static constexpr std::array<Module, 9> MODULES{{
      {"Ossel/AudioManager", "AudioManager", "audio"},
      {"PortraitLoginManager", "LoginManager", "account"},
      {"Ossel/MainMenuManager", "MainMenuManager", "main menu"},
      {"Ossel/DailyChallengeManager", "DailyChallengeManager", "daily challenge calendar"},
      {"Ossel/SelectLevelManager", "SelectLevelManager", "level select"},
      {"Ossel/RatingManager", "RatingManager", "rating"},
      {"Ossel/SettingManager", "SettingManager", "settings"},
      {"Ossel/LeaderboardManager", "LeaderboardManager", "leaderboard"},
      {"Ossel/DailyFreeCoinManager", "DailyFreeCoinManager", "daily free coins"},
  }};
  static constexpr std::string_view MAIN_UI_PATH = "MainUI";
  static constexpr float START_WAIT = 2.0f;  // seconds

  void Start() override;
  // An instance of the "MainUI" template under the container, named "UI"; nullptr without it.
  engine::GameObject* CreateMainMenu();

  static void DescribeFields(engine::FieldList<TestMainManager>&) {}

 private:
  engine::Coroutine IE_Start();
};

}  // namespace Ossel
