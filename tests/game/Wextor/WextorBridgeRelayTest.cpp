/*
 * Boots the game in a harness and checks which advertisement callbacks of the PlenthApp hub come
 * out as events on the game's EventManager, and how many frames later. A recorder subscribes to
 * five of the manager's ad events and stamps each one with the frames passed since the last mark.
 * The test drives the hub directly through a table of calls and steps the game after each, so that
 * events handed over later are caught too. It ends with the state AdManager keeps during a
 * rewarded ad and the silence after the bridge object is destroyed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/Managers/AdManager.h"
#include "game/Managers/EventManager.h"
#include "game/Wextor/WextorBridge.h"
#include "gameops/PlenthApp.h"
#include "tests/harness/GameHarness.h"

namespace {

using grindleby::testing::GameHarness;
using Plenth::GameOps::PlenthApp;
using Plenth::GameOps::VideoAdType;

// What the event hub heard, with the frame offset from the listener call.
struct Heard {
  std::string event;
  int frame;
  // Lets EXPECT_EQ compare whole vectors, so the order, the frame offsets and the number of events
  // all have to match.
  bool operator==(const Heard&) const = default;
};

class EventHubRecorder {
 public:
  // The handlers capture this and are not removed again, so the recorder has to stay in place,
  // unmoved, while the manager can still raise events.
  explicit EventHubRecorder(GameHarness& game) : game_(game) {
    Scarrow::EventManager* events = Scarrow::EventManager::Instance();
    Listen(events->OnInterstitialAdShow, "OnInterstitialAdShow");
    Listen(events->OnInterstitialAdClose, "OnInterstitialAdClose");
    Listen(events->OnRewardedAdShow, "OnRewardedAdShow");
    Listen(events->OnRewardedAdEarned, "OnRewardedAdEarned");
    Listen(events->OnRewardedAdClose, "OnRewardedAdClose");
  }
  // Has to come right before the hub call: an event raised inside that call then gets offset 0,
  // and one raised during the first step after it gets 1.
  void MarkStart() { start_ = game_.Frame(); }
  std::vector<Heard> heard;

 private:
  void Listen(engine::Event<>& event, std::string name) {
    event.Add([this, name] { heard.push_back({name, static_cast<int>(game_.Frame() - start_)}); });
  }
  GameHarness& game_;
  int64_t start_ = 0;
};

// The hub's advertisement events the game must hear reach the event hub, each once: those the
// hub takes to the main thread a frame later, the others at once; the rest reach nobody.
TEST(WextorBridgeRelayTest, FiveAdvertisementEventsReachTheEventHub) {
  struct Case {
    const char* name;
    std::function<void(PlenthApp&)> call;
    std::vector<Heard> expected;
  };
  const std::vector<Case> cases = {
      {"interstitial opened",
       [](PlenthApp& hub) {
         hub.OnInterstitialAdShow("Interstitial_Placement", "interstitial", "house", -1.0f, VideoAdType::InterNormal);
       },
       {{"OnInterstitialAdShow", 1}}},
      {"interstitial closed",
       [](PlenthApp& hub) { hub.OnInterstitialAdClosed("p", "interstitial", VideoAdType::InterAdBreak); },
       {{"OnInterstitialAdClose", 0}}},
      {"rewarded opened",
       [](PlenthApp& hub) { hub.OnRewardedAdShow("", "rewarded_video", "house"); },
       {{"OnRewardedAdShow", 0}}},
      {"reward granted",
       [](PlenthApp& hub) { hub.OnRewardedAdUserEarned("", "rewarded_video", "house", -1.0f); },
       {{"OnRewardedAdEarned", 1}}},
      {"rewarded closed",
       [](PlenthApp& hub) { hub.OnRewardedAdClosed("", "rewarded_video"); },
       {{"OnRewardedAdClose", 0}}},
      {"a whole rewarded ad that pays",
       [](PlenthApp& hub) {
         // Both calls are made in the same frame, yet the reward is heard one frame after the
         // opening.
         hub.OnRewardedAdShow("", "rewarded_video", "house");
         hub.OnRewardedAdUserEarned("", "rewarded_video", "house", -1.0f);
       },
       {{"OnRewardedAdShow", 0}, {"OnRewardedAdEarned", 1}}},
      {"a rewarded ad that failed to show",
       [](PlenthApp& hub) { hub.OnRewardedAdFailedToShow("", "rewarded_video", "house"); },
       {}},
      {"banner loaded", [](PlenthApp& hub) { hub.OnBannerAdRefresh("null", "banner", "house", -1.0f); }, {}},
      {"banner clicked", [](PlenthApp& hub) { hub.OnBannerAdClicked("null", "banner", "house"); }, {}},
      {"interstitial loaded", [](PlenthApp& hub) { hub.OnInterstitialAdLoaded("interstitial", "house"); }, {}},
      {"interstitial clicked",
       [](PlenthApp& hub) { hub.OnInterstitialAdClicked("p", "interstitial", "house", VideoAdType::InterNormal); },
       {}},
      {"rewarded loaded", [](PlenthApp& hub) { hub.OnRewardedAdLoaded("rewarded_video", "house"); }, {}},
  };
  GameHarness game;
  ASSERT_TRUE(game.BootMain());
  Scarrow::WextorBridge* bridge = Scarrow::WextorBridge::Instance();
  ASSERT_NE(bridge, nullptr);
  PlenthApp* hub = bridge->Hub();
  ASSERT_NE(hub, nullptr);
  ASSERT_EQ(PlenthApp::Instance(), hub);
  EventHubRecorder recorder(game);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    recorder.heard.clear();
    recorder.MarkStart();
    c.call(*hub);
    // Three frames are more than the latest expected offset of 1, so a repeated event that came
    // late would be recorded and fail the comparison.
    game.Step(3);
    EXPECT_EQ(recorder.heard, c.expected);
  }
  // A rewarded ad on screen is what the traps and the goal look at.
  hub->OnRewardedAdShow("", "rewarded_video", "house");
  EXPECT_TRUE(Scarrow::AdManager::Instance()->IsWatchingRewardedAd());
  hub->OnRewardedAdClosed("", "rewarded_video");
  EXPECT_FALSE(Scarrow::AdManager::Instance()->IsWatchingRewardedAd());

  // Once the bridge has gone, the hub's events reach the game no more.
  engine::Destroy(bridge->gameObject());
  // Gives the destruction a frame to take effect before the recorder is emptied. The hub pointer
  // is still used below, so the hub has to outlive the bridge's object.
  game.Step();
  recorder.heard.clear();
  // Both of these are heard at offset 0 while the bridge lives, so an empty list here can't be put
  // down to too few frames.
  hub->OnRewardedAdShow("", "rewarded_video", "house");
  hub->OnInterstitialAdClosed("p", "interstitial", VideoAdType::InterNormal);
  game.Step(2);
  EXPECT_TRUE(recorder.heard.empty());
}

}  // namespace
