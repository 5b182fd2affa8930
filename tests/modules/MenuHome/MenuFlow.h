#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioSource.h"
#include "game/SaveData/SaveDataManager.h"
#include "modules/MenuHome/Manager/MainMenuManager.h"
#include "modules/MenuLoading/Manager/LoadingUIManager.h"
#include "tests/harness/GameHarness.h"
#include "tests/support/FileText.h"

namespace grindleby::testing {

using grindleby::test::ReadText;

// The app's one scene from its start: the loading screen, then the main menu.
class MenuFlowTest : public ::testing::Test {
 protected:
  // Frames the loading screen stays once the services are ready: the hold, then the closed curtains.
  static constexpr int kHoldFrames = 150;
  static constexpr int kCurtainFrames = 60;
  // The longest the menu may take from the start with services that never report ready.
  static constexpr int kLongestLoadingFrames = 300 + kHoldFrames + kCurtainFrames + 2;

  // The frame of the first `event` (with that "path" when given) from frame `from` on; -1 when there is none.
  int FrameOf(std::string_view event, std::string_view path = {}, int64_t from = 0) const {
    for (const nlohmann::json& e : game_.Events()) {
      if (e.value("event", "") != event || e.value("frame", int64_t{-1}) < from) continue;
      if (!path.empty() && e.value("path", "") != path) continue;
      return e.value("frame", -1);
    }
    return -1;
  }
  size_t Count(std::string_view event, std::string_view path = {}) const {
    size_t count = 0;
    for (const nlohmann::json& e : game_.Events(event)) {
      if (path.empty() || e.value("path", "") == path) ++count;
    }
    return count;
  }

  static Ossel::MainMenuUI* Menu() {
    Ossel::MainMenuManager* menu = Ossel::MainMenuManager::Instance();
    return menu != nullptr ? menu->UI() : nullptr;
  }
  // Boots the main scene and steps until the menu is shown.
  void BootToMenu() {
    ASSERT_TRUE(game_.BootMain());
    ASSERT_GE(game_.StepUntil([] { return Menu() != nullptr; }, kLongestLoadingFrames), 0) << "no main menu";
  }
  static Scarrow::UserData& Record() { return Scarrow::SaveDataManager::Instance()->GetUserData(); }
  // Click sounds played so far on the sound layer the buttons use.
  int ClickSounds() const {
    engine::AudioSource* layer = game_.FindComponent<engine::AudioSource>("Managers/AudioManager/SoundLayer0");
    return layer != nullptr ? layer->playingOneShotCount() : -1;
  }

  GameHarness game_;
};

}  // namespace grindleby::testing
