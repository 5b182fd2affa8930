#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/Character/Character.h"
#include "modules/MenuGameover/Manager/GameoverUIManager.h"
#include "tests/modules/MenuHome/MenuFlow.h"

namespace grindleby::testing {
namespace {

// Level 1 as shipped, with one spike between the start and the left wall: walking left dies,
// and the level's own solution (which runs right) still completes it.
std::string LevelOneWithASpikeBehind() {
  nlohmann::json level = nlohmann::json::parse(ReadText(std::string(GRINDLEBY_TEST_ASSET_DIR) + "/Levels/Level_1.json"));
  level["children"].push_back(nlohmann::json::parse(R"({
    "name": "SpikeBehind", "layer": 7, "position": [-3.25, -5.5],
    "components": [
      {"type": "SpriteRenderer", "fields": {"sprite": "Sprites/Obstacles/Spike#spike", "sortingOrder": 3}},
      {"type": "BoxCollider2D", "fields": {"size": [0.5, 0.5], "offset": [0, -0.25]}},
      {"type": "Spike"}]})"));
  return level.dump();
}

// What a first session tells in the event stream, in order.
const std::vector<std::string> kStory = {
    "shown Ossel/LoadingUI", "shown Ossel/MainMenuUI", "built 1",        "shown Ossel/GameplayUI",
    "death 1",               "shown Ossel/GameoverUI", "built 1",        "shown Ossel/GameplayUI",
    "goal_reached 1",        "built 2"};

class FirstSessionTest : public MenuFlowTest {
 protected:
  std::vector<std::string> Story() const {
    std::vector<std::string> story;
    for (const nlohmann::json& e : game_.Events()) {
      const std::string name = e.value("event", "");
      if (name == "screen_shown") story.push_back("shown " + e.value("path", ""));
      if (name == "level_built") story.push_back("built " + std::to_string(e.value("level", 0)));
      if (name == "death" || name == "goal_reached") story.push_back(name + " " + std::to_string(e.value("level", 0)));
    }
    return story;
  }
  bool LevelTwoBuilt() const {
    for (const auto& built : game_.Events("level_built")) {
      if (built.value("level", 0) == 2) return true;
    }
    return false;
  }
  static void ExpectTheRecordKeptTheDeathAndTheNewLevel() {
    EXPECT_EQ(GameHarness::SavedRecord().value("CurrentLevel", 0), 2);
    EXPECT_EQ(GameHarness::SavedRecord().value("NumberOfDeaths", 0), 4);
    EXPECT_EQ(GameHarness::DeathCounter(), 4);
  }
};

// A new player's first minutes, by the buttons: loading, the menu, play, a death on level 1,
// game over, retry, level 1 completed, level 2 built; the event stream tells it in that order
// and the saved record keeps the death and the new level.
TEST_F(FirstSessionTest, LoadingMenuPlayDeathGameOverRetryAndTheNextLevel) {
  game_.WriteAsset("Levels/Level_1.json", LevelOneWithASpikeBehind());
  BootToMenu();
  EXPECT_TRUE(GameHarness::SavedRecord().is_null() || GameHarness::SavedRecord().value("CurrentLevel", 0) == 1);
  auto inControl = [&] { return game_.CharacterState() == Scarrow::Character::State::CanControl; };

  ASSERT_TRUE(game_.TapUi("PlayButton"));
  ASSERT_GE(game_.StepUntil(inControl, 150), 0) << "play never gave the character control";
  game_.Press(engine::Key::Left);
  ASSERT_GE(game_.StepUntil([&] { return !game_.Events("death").empty(); }, 240), 0) << "no death on the spike";
  game_.Release(engine::Key::Left);
  ASSERT_GE(game_.StepUntil([&] { return game_.Find("RetryButton") != nullptr; }, 240), 0) << "no game over";
  EXPECT_EQ(GameHarness::DeathCounter(), 4);
  EXPECT_EQ(GameHarness::SavedRecord().value("NumberOfDeaths", 0), 4);
  EXPECT_EQ(GameHarness::SavedRecord().value("CurrentLevel", 0), 1);

  ASSERT_TRUE(game_.TapUi("RetryButton"));
  ASSERT_GE(game_.StepUntil(inControl, 150), 0) << "retry never gave the character control";
  const std::string solution = ReadText(std::string(GRINDLEBY_TEST_ASSET_DIR) + "/Levels/Solutions/Level_1.replay");
  ASSERT_FALSE(solution.empty());
  ASSERT_GT(game_.PlayUntil(solution, 900, [&] { return LevelTwoBuilt(); }), 0)
      << "level 1's solution did not lead to level 2";

  EXPECT_EQ(Story(), kStory);
  ExpectTheRecordKeptTheDeathAndTheNewLevel();
}

// The same session as a replay of clicks by button name and keys, played from the scene's
// first frame as the app plays --replay.
TEST_F(FirstSessionTest, TheFirstSessionReplayPlaysThroughToLevelTwo) {
  game_.WriteAsset("Levels/Level_1.json", LevelOneWithASpikeBehind());
  const std::string replay = ReadText(std::string(GRINDLEBY_TEST_FIXTURE_DIR) + "/replays/FirstSession.replay");
  ASSERT_FALSE(replay.empty());
  ASSERT_TRUE(game_.Load("Scenes/Main"));
  ASSERT_GT(game_.PlayUntil(replay, 1500, [&] { return LevelTwoBuilt(); }), 0) << "the replay did not reach level 2";
  EXPECT_EQ(Story(), kStory);
  EXPECT_FALSE(game_.Log().Contains("[Replay]")) << "every click found its button";
  ExpectTheRecordKeptTheDeathAndTheNewLevel();
}

}  // namespace
}  // namespace grindleby::testing
