#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "game/Managers/AdManager.h"
#include "game/Managers/EventManager.h"
#include "game/Wextor/WextorBridge.h"
#include "gameops/IAdManager.h"
#include "gameops/PlenthApp.h"
#include "tests/harness/GameHarness.h"

namespace {

using grindleby::testing::GameHarness;
using Scarrow::WextorBridge;

constexpr int kFrameLimit = 3000;

// The house ads always fill, a tenth of a second after they are asked for.
void FillEveryAd(const GameHarness& game) {
  std::ofstream(game.DataFolder() / "app_configs.ini")
      << "[AdConfig]\nhouse_ad_fill_rate = 1\nhouse_ad_latency_seconds = 0.1\ninterstitial_close_delay_seconds = 1\n";
}

// A real house rewarded ad through the bridge: watched to its end it pays, and the game hears
// the reward before the close; skipped, the game hears the close alone and nothing is paid.
TEST(WextorBridgeAdsTest, ARewardedAdPaysOnlyWhenWatchedToItsEnd) {
  struct Case {
    const char* name;
    bool watchToEnd;
    std::vector<std::string> heard;
  };
  for (const Case& c :
       {Case{"watched to the end", true, {"OnRewardedAdShow", "OnRewardedAdEarned", "OnRewardedAdClose"}},
        Case{"skipped", false, {"OnRewardedAdShow", "OnRewardedAdClose"}}}) {
    SCOPED_TRACE(c.name);
    GameHarness game;
    FillEveryAd(game);
    ASSERT_TRUE(game.BootMain());
    // The player's taps reach the ad's close button through the scene's event system.
    if (engine::EventSystem::current() == nullptr) {
      engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    }
    WextorBridge* bridge = WextorBridge::Instance();
    std::vector<std::string> heard;
    Scarrow::EventManager* events = Scarrow::EventManager::Instance();
    for (auto [event, name] : {std::pair{&events->OnRewardedAdShow, "OnRewardedAdShow"},
                               std::pair{&events->OnRewardedAdEarned, "OnRewardedAdEarned"},
                               std::pair{&events->OnRewardedAdClose, "OnRewardedAdClose"}}) {
      event->Add([&heard, name = std::string(name)] { heard.push_back(name); });
    }
    ASSERT_GE(game.StepUntil([&] { return bridge->IsRewardedVideoAvailable(); }, kFrameLimit), 0);
    bridge->ShowRewardedAd("");
    ASSERT_GE(game.StepUntil([&] { return !heard.empty(); }, kFrameLimit), 0);
    EXPECT_TRUE(Scarrow::AdManager::Instance()->IsWatchingRewardedAd());
    if (c.watchToEnd) {
      ASSERT_GE(game.StepUntil([&] { return !game.Events("reward_granted").empty(); }, kFrameLimit), 0);
    }
    ASSERT_TRUE(game.TapUi("HouseAdClose"));
    ASSERT_GE(game.StepUntil([&] { return heard.back() == "OnRewardedAdClose"; }, 120), 0);
    game.Step(5);
    EXPECT_EQ(heard, c.heard);
    EXPECT_FALSE(Scarrow::AdManager::Instance()->IsWatchingRewardedAd());
    EXPECT_EQ(game.Log().Count(std::string("result: True closed callback ")), 1);
  }
}

// Banner calls before the first banner load are dropped, not replayed; a soft-launch ad asked
// for while the interstitial is not loaded shows nothing and loads nothing; once the
// interstitial has loaded, the soft-launch call shows it.
TEST(WextorBridgeAdsTest, EarlyCallsAreDroppedAndTheSoftLaunchAdWaitsForTheInterstitial) {
  GameHarness game;
  FillEveryAd(game);
  ASSERT_TRUE(game.Load("Scenes/Main"));
  WextorBridge* bridge = WextorBridge::Instance();
  Plenth::GameOps::IAdManager* ads = bridge->Hub()->AdManager_();
  bridge->ShowBanner();
  bridge->ShowInterstitialSoftLaunch();
  game.Step();
  EXPECT_FALSE(bridge->IsInterstitialAvailable());
  ASSERT_GE(game.StepUntil([&] { return ads->IsBannerAdActive(); }, kFrameLimit), 0)
      << "the ad pacing asks for the banner";
  // The hub tells the bridge of the load on the main thread, a frame later; until then a hide is dropped too.
  bridge->HideBanner();
  game.Step();
  EXPECT_NE(game.Find("HouseBanner"), nullptr);
  game.Step();
  bridge->HideBanner();
  game.Step(2);
  EXPECT_EQ(game.Find("HouseBanner") != nullptr && game.Find("HouseBanner")->activeInHierarchy(), false)
      << "hidden once loaded";
  bridge->ShowBanner();
  game.Step(2);
  EXPECT_TRUE(game.Find("HouseBanner") != nullptr && game.Find("HouseBanner")->activeInHierarchy());

  ASSERT_GE(game.StepUntil([&] { return bridge->IsInterstitialAvailable(); }, kFrameLimit), 0);
  EXPECT_TRUE(game.Events("ad_shown").empty() || game.Events("ad_shown").front().value("format", "") == "banner")
      << "no interstitial was shown before it loaded";
  const size_t interstitialRequests = [&] {
    size_t n = 0;
    for (const auto& e : game.Events("ad_requested")) n += e.value("format", "") == "interstitial";
    return n;
  }();
  EXPECT_EQ(interstitialRequests, 1u) << "the early soft-launch call started no load of its own";
  bridge->ShowInterstitialSoftLaunch();
  ASSERT_GE(
      game.StepUntil([&] { return ads->IsPlayingFullscreenlAds() && game.Find("HouseInterstitial") != nullptr; }, 120),
      0);
}

// Two user properties asked for before the analytics service is ready: only the second is
// set once it is.
TEST(WextorBridgeAdsTest, OnlyTheLastUserPropertyAskedForBeforeReadinessIsSet) {
  GameHarness game;
  ASSERT_TRUE(game.Load("Scenes/Main"));
  WextorBridge* bridge = WextorBridge::Instance();
  ASSERT_FALSE(bridge->IsReadyFirebase());
  bridge->SetUserProperty("favourite_trap", "spikes");
  bridge->SetUserProperty("favourite_skin", "duck");
  ASSERT_GE(game.StepUntil([&] { return bridge->IsReadyFirebase(); }, kFrameLimit), 0);
  bridge->SetUserProperty("favourite_level", "7");
  game.Step(3);
  game.scene().BroadcastApplicationQuit();
  std::ifstream in(game.DataFolder() / "analytics-events.jsonl");
  std::vector<std::string> properties;
  for (std::string line; std::getline(in, line);) {
    const auto record = nlohmann::json::parse(line, nullptr, false);
    if (record.is_object() && record.value("kind", "") == "user_property") {
      const std::string name = record.value("name", "");
      if (name.rfind("favourite_", 0) == 0) properties.push_back(name + "=" + record.value("value", ""));
    }
  }
  EXPECT_EQ(properties, (std::vector<std::string>{"favourite_skin=duck", "favourite_level=7"}));
}

}  // namespace
