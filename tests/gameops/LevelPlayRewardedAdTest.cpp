#include <gtest/gtest.h>

#include <optional>

#include "tests/gameops/AdTestSupport.h"

namespace Plenth::GameOps::testing {
namespace {

using RewardedAdTest = AdManagerFixture;

// A rewarded video pays when it has been watched to its end, and only then; closing it early
// still ends the play as shown, with no reward.
TEST_F(RewardedAdTest, PaysOnlyWhenWatchedToTheEnd) {
  struct Case {
    const char* name;
    float closeAfterSeconds;  // when the player taps the close ("Skip") button
    bool paid;
  };
  const float watchSeconds = 4.0f;
  const Case cases[] = {
      {"skipped at once", 0.0f, false},
      {"skipped on the last frame before the end", watchSeconds - 1.0f / 60.0f, false},
      {"closed on the frame it ends", watchSeconds, true},
      {"watched well past the end", watchSeconds + 2.0f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    listener.calls.clear();
    events.clear();
    Sdk::HouseAdSettings settings;
    settings.latencySeconds = 0.25f;
    settings.rewardedWatchSeconds = watchSeconds;
    Start(settings);
    // Rewarded video loads by itself once the mediation is up.
    ASSERT_GE(StepUntil([&] { return manager->IsRewardedAdLoaded(); }, 120), 0);
    EXPECT_TRUE(manager->IsRewardedAdLoaded("rewarded_video"));
    EXPECT_EQ(listener.Count("OnRewardedAdLoaded"), 1);

    int earned = 0;
    std::string rewardType;
    std::optional<bool> closed;
    manager->ShowRewardedAd("", [&](const std::string& type, int) {
      ++earned;
      rewardType = type;
    }, [&](bool ok) { closed = ok; }, false);
    EXPECT_FALSE(service->inputActive);
    ASSERT_GE(StepUntil([&] { return mediation->IsFullscreenOnScreen(); }, 10), 0);
    Step(1);
    EXPECT_EQ(listener.Count("OnRewardedAdShow"), 1);
    // A tap takes two frames: press on the first, click on the second.
    Step(std::max(0, Frames(c.closeAfterSeconds) - 2));
    ASSERT_TRUE(TapUi("HouseAdClose"));
    ASSERT_GE(StepUntil([&] { return closed.has_value(); }, 10), 0);

    EXPECT_EQ(closed, std::optional<bool>(true));
    EXPECT_TRUE(service->inputActive);
    EXPECT_EQ(earned, c.paid ? 1 : 0);
    EXPECT_EQ(listener.Count("OnRewardedAdUserEarned"), c.paid ? 1 : 0);
    EXPECT_EQ(Events("reward_granted").size(), c.paid ? 1u : 0u);
    if (c.paid) {
      EXPECT_EQ(rewardType, "reward");
      EXPECT_EQ(listener.Named("OnRewardedAdUserEarned")[0].text, "OnRewardedAdUserEarned(,rewarded_video,house,-1)");
    }
    ASSERT_EQ(Events("ad_closed").size(), 1u);
    EXPECT_EQ(Events("ad_closed")[0].value("watched", !c.paid), c.paid);
    EXPECT_EQ(listener.Count("OnRewardedAdClosed"), 1);
    // The next video loads by itself after the show.
    EXPECT_GE(StepUntil([&] { return manager->IsRewardedAdLoaded(); }, 120), 0);
    manager.reset();
    Step();
  }
}

TEST_F(RewardedAdTest, VideoThatCannotShowReportsFailureNotSuccess) {
  Sdk::HouseAdSettings settings;
  settings.latencySeconds = 0.0f;
  Start(settings);
  ASSERT_GE(StepUntil([&] { return manager->IsRewardedAdLoaded(); }, 60), 0);
  manager->RequestInterstitial(false);
  ASSERT_GE(StepUntil([&] { return manager->IsInterstitialAdLoaded(); }, 60), 0);
  // Something else holds the screen.
  mediation->ShowInterstitial("elsewhere");
  Step();
  std::optional<bool> closed;
  int earned = 0;
  manager->ShowRewardedAd("", [&](const std::string&, int) { ++earned; }, [&](bool ok) { closed = ok; }, false);
  ASSERT_GE(StepUntil([&] { return closed.has_value(); }, 60), 0);
  EXPECT_EQ(closed, std::optional<bool>(false));
  EXPECT_EQ(earned, 0);
  EXPECT_TRUE(service->inputActive);
  EXPECT_FALSE(manager->IsPlayingFullscreenlAds());
  EXPECT_EQ(listener.Count("OnRewardedAdFailedToShow"), 1);
  EXPECT_EQ(listener.Count("OnRewardedAdClosed"), 0);
}

}  // namespace
}  // namespace Plenth::GameOps::testing
