/*
 * Plays a recorded run of clicks through the real menus and checks what it leaves behind. The
 * replay text drives the loaded main scene until the leaderboard has closed; the event log is then
 * reduced to one ordered list of screens and clicks and compared whole. After that come the music
 * setting, its stored value, the audio source and the saved record.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/platform/PlayerPrefs.h"
#include "modules/AudioManager/AudioManager.h"
#include "tests/modules/MenuHome/MenuFlow.h"

namespace grindleby::testing {
namespace {

// A tour of the menus from a fresh data folder, as the replay file clicks it: the screens
// open and close in order, the music is off at once and stays off in the store, and nothing
// of the player's progress changes on the way.
TEST_F(MenuFlowTest, TheMenuTourReplaySwitchesMusicOffAndVisitsSkinsAndLeaderboard) {
  const std::string replay = ReadText(std::string(GRINDLEBY_TEST_FIXTURE_DIR) + "/replays/MenuTour.replay");
  ASSERT_FALSE(replay.empty());
  ASSERT_TRUE(game_.Load("Scenes/Main"));
  auto leaderboardClosed = [&] { return Count("screen_closed", "Ossel/LeaderboardUI") > 0; };
  ASSERT_GT(game_.PlayUntil(replay, 600, leaderboardClosed), 0) << "the tour never closed the leaderboard";
  EXPECT_FALSE(game_.Log().Contains("[Replay]")) << "every click found its button";

  // Screens are told apart by path and buttons by name; other events are dropped, so they cannot
  // upset the comparison.
  std::vector<std::string> story;
  for (const nlohmann::json& e : game_.Events()) {
    const std::string name = e.value("event", "");
    if (name == "screen_shown" || name == "screen_closed") story.push_back(name + " " + e.value("path", ""));
    if (name == "button_clicked") story.push_back("clicked " + e.value("name", ""));
  }
  // The settings screen replaces the menu, which closes and is shown again afterwards, while skins
  // and leaderboard open without closing it.
  const std::vector<std::string> expected = {
      "screen_shown Ossel/LoadingUI",         "screen_shown Ossel/MainMenuUI",
      "screen_closed Ossel/LoadingUI",        "clicked SettingsButton",
      "screen_closed Ossel/MainMenuUI",       "screen_shown Ossel/SettingUI",
      "clicked MusicSwitch",                  "clicked Close",
      "screen_closed Ossel/SettingUI",        "screen_shown Ossel/MainMenuUI",
      "clicked SkinsButton",                  "screen_shown Ossel/SkinSelectionPopupUI",
      "clicked Close",                        "screen_closed Ossel/SkinSelectionPopupUI",
      "clicked LeaderboardButton",            "screen_shown Ossel/LeaderboardUI",
      "clicked CloseButton",                  "screen_closed Ossel/LeaderboardUI"};
  EXPECT_EQ(story, expected);

  EXPECT_FALSE(Ossel::AudioManager::Instance()->IsEnableMusic());
  // The default of -1 tells a missing key from a stored 0, which is what off looks like.
  EXPECT_EQ(engine::PlayerPrefs::GetInt(Ossel::AudioManager::KEY_MUSIC, -1), 0);
  engine::AudioSource* music = game_.FindComponent<engine::AudioSource>("Managers/AudioManager/Music");
  ASSERT_NE(music, nullptr);
  EXPECT_FALSE(music->isPlaying());
  EXPECT_TRUE(music->mute());
  EXPECT_NE(Menu(), nullptr) << "the tour ends on the menu";
  // These defaults differ from the expected 1 and 5, so a field absent from the saved record fails
  // too.
  EXPECT_EQ(GameHarness::SavedRecord().value("CurrentLevel", 0), 1);
  EXPECT_EQ(GameHarness::SavedRecord().value("NumberOfDeaths", -1), 5);
}

}  // namespace
}  // namespace grindleby::testing
