#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "engine/core/Scene.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventSystem.h"
#include "game/Character/Character.h"
#include "game/Level/LevelManager.h"
#include "game/SaveData/SaveDataManager.h"
#include "modules/MenuGameplay/Manager/GameplayUIManager.h"
#include "tests/harness/GameHarness.h"

namespace grindleby::testing {

// The main scene playing a trap fixture as level 1, started as the menu's play button will
// start it: the level and the character built, the HUD open, the character in control. In
// the fixture the character starts on a floor with a wall to its left and a spike to its right.
class PlayScreensTest : public ::testing::Test {
 protected:
  static std::string Fixture(std::string_view name) {
    std::ifstream file(std::string(GRINDLEBY_TEST_FIXTURE_DIR) + "/levels/traps/" + std::string(name) + ".json");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }

  // `beforePlay` may change the player record first.
  void StartPlay(const std::function<void(Scarrow::UserData&)>& beforePlay = {}) {
    game_.WriteAsset("Levels/Level_1.json", Fixture("SpikesAndSaw"));
    ASSERT_TRUE(game_.BootMainWithoutMenus());
    if (beforePlay) beforePlay(Record());
    ASSERT_TRUE(game_.PlayLevel(Record().CurrentLevel));
    Hud().ShowUI();
    ASSERT_TRUE(Hud().IsUIEnabled());
    game_.Step();
  }

  static Scarrow::UserData& Record() { return Scarrow::SaveDataManager::Instance()->GetUserData(); }
  static Ossel::GameplayUIManager& Hud() { return *Ossel::GameplayUIManager::Instance(); }
  static Scarrow::LevelManager& Levels() { return *Scarrow::LevelManager::Instance(); }

  // Presses the named UI element and holds it through the `frames` frames stepped here;
  // ReleaseUi steps the frame that lets it go.
  void PressUi(std::string_view name, int frames) {
    engine::EventSystem* events = engine::EventSystem::current();
    engine::Vector2 centre;
    ASSERT_NE(events, nullptr);
    ASSERT_TRUE(engine::EventSystem::ScreenCentreOf(game_.Find(name), centre)) << name;
    events->QueueDrag(centre, centre, frames - 1);
    game_.Step(frames);
  }
  // The release that ends PressUi's hold.
  void ReleaseUi() { game_.Step(); }

  float CharacterX() const { return game_.CharacterPosition().value_or(engine::Vector3{}).x; }
  float CharacterY() const { return game_.CharacterPosition().value_or(engine::Vector3{}).y; }

  size_t Count(std::string_view event, std::string_view path = {}) const {
    size_t count = 0;
    for (const nlohmann::json& e : game_.Events(event)) {
      if (path.empty() || e.value("path", "") == path) ++count;
    }
    return count;
  }

  GameHarness game_;
};

}  // namespace grindleby::testing
