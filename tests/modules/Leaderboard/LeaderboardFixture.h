/*
 * Sets up a bootable game for the leaderboard tests and gives them short ways to its state. The
 * constructor writes the preset as an asset, and a test may write another before it calls Boot,
 * which seeds the random source and starts the main scene. After that the tests reach the manager,
 * the live user record and the stored rivals through static helpers.
 */
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/Common/Storage/SaveDataHelper.h"
#include "game/Common/RandomExtension.h"
#include "game/GameConfigs/GameConfigs.h"
#include "game/Leaderboard/LeaderboardItemData.h"
#include "game/SaveData/SaveDataManager.h"
#include "modules/Leaderboard/Manager/LeaderboardManager.h"
#include "tests/harness/GameHarness.h"

namespace grindleby::testing {

// The main scene with the real leaderboard module, in UTC, with a seeded random source and a
// preset whose ranges are narrow and apart, so each number shows where it came from.
class LeaderboardFixture : public ::testing::Test {
 protected:
  // A first rank lies in 300 to 320 and a climb is 10 to 14 places, so a freshly drawn rank cannot
  // be mistaken for one that climbed.
  static constexpr int kInitRankMin = 300, kInitRankMax = 320;
  static constexpr int kGainMin = 10, kGainMax = 14;

  LeaderboardFixture() {
    setenv("TZ", "UTC", 1);
    // Makes the C library take up the TZ value just set, so that calendar days turn at midnight
    // UTC.
    tzset();
    WritePreset(kGainMin, kGainMax);
  }
  // Writes the same asset each time, so a second call replaces the gains from the constructor.
  void WritePreset(int gainMin, int gainMax) {
    const nlohmann::json fields = {
        {"_userInitRankMin", kInitRankMin}, {"_userInitRankMax", kInitRankMax}, {"_userPassLevelRankMin", gainMin},
        {"_userPassLevelRankMax", gainMax}, {"_botInitLevelMin", 20},          {"_botInitDeathMin", 2},
        {"_botInitDeathMax", 4},            {"_botPassDayLevelMin", 1},        {"_botPassDayLevelMax", 2},
        {"_botPassDayDeathMin", 1},         {"_botPassDayDeathMax", 3}};
    game_.WriteAsset("Presets/LeaderboardPreset.json",
                     nlohmann::json{{"type", "LeaderboardPresetSO"}, {"fields", fields}}.dump());
  }
  void Boot(uint32_t seed = 1) {
    // Seeded before booting, so that draws made while the scene starts are repeatable too.
    Scarrow::RandomExtension::SetSeed(seed);
    ASSERT_TRUE(game_.BootMain());
    ASSERT_NE(Manager(), nullptr);
  }
  static Ossel::LeaderboardManager* Manager() { return Ossel::LeaderboardManager::Instance(); }
  // Gives the live record by reference; tests change it in place to set up a case.
  static Scarrow::UserData& Record() { return Scarrow::SaveDataManager::Instance()->GetUserData(); }
  // The rivals as stored; empty when none are.
  static std::vector<Scarrow::LeaderboardItemData> StoredRivals() {
    auto json = Plenth::Common::SaveDataHelper::GetJSONData(Scarrow::PlayerPrefsVar::LEADERBOARD_BOT_DATA, nullptr);
    if (!json) return {};
    // Stored text that does not convert to a list also gives an empty result.
    return Scarrow::LeaderboardItemData::ListFromJson(*json).value_or(std::vector<Scarrow::LeaderboardItemData>{});
  }
  static std::string Describe(const std::vector<Scarrow::LeaderboardItemData>& rows) {
    return Scarrow::LeaderboardItemData::ListToJson(rows).dump();
  }

  GameHarness game_;
};

}  // namespace grindleby::testing
