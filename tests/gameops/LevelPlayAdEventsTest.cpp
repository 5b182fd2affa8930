/*
 * Plays house ads through the ad manager and compares two records of what happened: the calls the
 * listener received and the events written to the event stream. The first test takes a banner, an
 * interstitial and a rewarded video through their whole life by tapping the UI. The second makes
 * loads fail, then succeed, to show what retries by itself, how hiding a banner carries over a
 * load, and which setting changes rebuild it. Time passes only by stepping frames, so each wait
 * has a frame limit.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "tests/gameops/AdTestSupport.h"

namespace Plenth::GameOps::testing {
namespace {

using AdEventsTest = AdManagerFixture;

// One of each: a banner shown and clicked, an interstitial loaded, shown, clicked and closed,
// a rewarded video loaded, shown, paid and closed. The listener hears each event once, with the
// placement and unit it belongs to, and the event stream tells the same story.
TEST_F(AdEventsTest, ListenerHearsEachEventOnceAndTheEventStreamShowsTheAds) {
  Sdk::HouseAdSettings settings;
  settings.latencySeconds = 0.1f;
  settings.interstitialCloseDelaySeconds = 1.0f;
  settings.rewardedWatchSeconds = 1.0f;
  Start(settings);
  std::vector<std::string> clickedTargets;
  // The handler records where a click would lead; the banner and the interstitial are each tapped
  // once, which gives the two "leaderboard" entries checked below.
  mediation->SetClickHandler([&](const std::string& target) { clickedTargets.push_back(target); });

  manager->RequestBanner();
  // StepUntil gives the frames it took, or a negative number once the limit is reached. A latency
  // of 0.1 seconds is 6 frames, well inside 60.
  ASSERT_GE(StepUntil([&] { return manager->IsBannerAdActive(); }, 60), 0);
  EXPECT_TRUE(mediation->IsBannerVisible());
  ASSERT_TRUE(TapUi("HouseAds/HouseBanner/HouseAdCard"));

  manager->RequestInterstitial(false);
  ASSERT_GE(StepUntil([&] { return manager->IsInterstitialAdLoaded(); }, 60), 0);
  std::optional<bool> interstitialResult;
  manager->ShowInterstitialAd("interstitial", "Level_Death", [&](bool ok) { interstitialResult = ok; }, false);
  // The ad opens on a later frame than the show call, so its card cannot be tapped straight away.
  Step(2);
  ASSERT_TRUE(TapUi("HouseAds/HouseInterstitial/HouseAdFrame/HouseAdCard"));
  // The close button comes after one second, 60 frames, so the limit of 120 leaves room.
  ASSERT_GE(StepUntil([&] { return mediation->IsCloseOffered(); }, 120), 0);
  ASSERT_TRUE(TapUi("HouseAdClose"));
  ASSERT_GE(StepUntil([&] { return interstitialResult.has_value(); }, 10), 0);

  // No request precedes this wait, because rewarded video loads by itself.
  ASSERT_GE(StepUntil([&] { return manager->IsRewardedAdLoaded(); }, 60), 0);
  std::optional<bool> rewardedResult;
  manager->ShowRewardedAd("Skip_Level", nullptr, [&](bool ok) { rewardedResult = ok; }, false);
  // The close button is tapped only after the reward is earned, so the true result below belongs
  // to an ad watched to its reward.
  ASSERT_GE(StepUntil([&] { return listener.Count("OnRewardedAdUserEarned") > 0; }, 120), 0);
  ASSERT_TRUE(TapUi("HouseAdClose"));
  ASSERT_GE(StepUntil([&] { return rewardedResult.has_value(); }, 10), 0);
  // These frames let the rewarded video load again after its show, which the count of two below
  // needs, and give any duplicate event time to appear.
  Step(30);

  EXPECT_EQ(interstitialResult, std::optional<bool>(true));
  EXPECT_EQ(rewardedResult, std::optional<bool>(true));
  // Comparing whole maps makes an unlisted event fail the test just as a missing or repeated one
  // does.
  std::map<std::string, int> expected = {
      {"OnBannerAdRefresh(null,banner,house,0)", 1},
      {"OnBannerAdClicked(null,banner,house)", 1},
      {"OnInterstitialAdStartLoading(interstitial)", 1},
      {"OnInterstitialAdLoaded(interstitial,house)", 1},
      {"OnInterstitialAdShow(Level_Death,interstitial,house,-1,InterNormal)", 1},
      {"OnInterstitialAdClicked(Level_Death,interstitial,house,InterNormal)", 1},
      {"OnInterstitialAdClosed(Level_Death,interstitial,InterNormal)", 1},
      {"OnRewardedAdShow(Skip_Level,rewarded_video,house)", 1},
      {"OnRewardedAdUserEarned(Skip_Level,rewarded_video,house,-1)", 1},
      {"OnRewardedAdClosed(Skip_Level,rewarded_video)", 1},
      // One paid impression each for the banner, the interstitial and the rewarded video.
      {"OnLogAdRevenue(0,house,banner,null)", 1},
      {"OnLogAdRevenue(0,house,interstitial,Level_Death)", 1},
      {"OnLogAdRevenue(0,house,rewarded_video,Skip_Level)", 1},
      {"OnLogBIAdValueLevelPlay(null,banner,house,0,USD,2)", 1},
      {"OnLogBIAdValueLevelPlay(Level_Death,interstitial,house,0,USD,2)", 1},
      {"OnLogBIAdValueLevelPlay(Skip_Level,rewarded_video,house,0,USD,2)", 1},
  };
  std::map<std::string, int> heard;
  for (const std::string& text : listener.Texts()) {
    // An rfind from position 0 is a starts-with test. These two kinds are skipped here because
    // they are counted separately below.
    if (text.rfind("OnRewardedAdLoaded(", 0) == 0 || text.rfind("OnLogAdImpression(", 0) == 0) continue;
    ++heard[text];
  }
  EXPECT_EQ(heard, expected);
  // The rewarded video loaded by itself at the start and again after its show.
  EXPECT_EQ(listener.Count("OnRewardedAdLoaded"), 2);
  EXPECT_EQ(listener.Count("OnLogAdImpression"), 3);
  EXPECT_EQ(listener.Named("OnLogAdImpression")[0].text, "OnLogAdImpression(ironSource,house,leaderboard,banner,USD,0)");
  EXPECT_EQ(clickedTargets, (std::vector<std::string>{"leaderboard", "leaderboard"}));

  auto formats = [&](const std::string& name) {
    std::vector<std::string> found;
    for (const nlohmann::json& event : Events(name)) found.push_back(event.value("format", ""));
    return found;
  };
  // The first rewarded_video was requested by the manager as it started, before the banner; the
  // last is the reload after the show.
  EXPECT_EQ(formats("ad_requested"),
            (std::vector<std::string>{"rewarded_video", "banner", "interstitial", "rewarded_video"}));
  EXPECT_EQ(formats("ad_shown"), (std::vector<std::string>{"banner", "interstitial", "rewarded_video"}));
  EXPECT_EQ(formats("ad_closed"), (std::vector<std::string>{"interstitial", "rewarded_video"}));
  ASSERT_EQ(Events("reward_granted").size(), 1u);
  EXPECT_EQ(Events("reward_granted")[0].value("placement", ""), "Skip_Level");
  // Index 1 is the interstitial, by the order of ad_shown checked above.
  EXPECT_EQ(Events("ad_shown")[1].value("placement", ""), "Level_Death");
}

TEST_F(AdEventsTest, BannerHidesShowsAndRetriesAfterAFailedLoad) {
  Sdk::HouseAdSettings settings;
  // With no latency and a fill rate of zero, each load fails within a few frames.
  settings.latencySeconds = 0.0f;
  settings.fillRate = 0.0;
  settings.rewardedRetrySeconds = 5.0f;
  Start(settings);
  manager->RequestBanner();
  Step(3);
  ASSERT_EQ(listener.Count("OnBannerAdFailedToLoad"), 1);
  EXPECT_EQ(listener.Named("OnBannerAdFailedToLoad")[0].text, "OnBannerAdFailedToLoad(banner,No fill)");
  EXPECT_FALSE(manager->IsBannerAdActive());
  // Nothing retries by itself; the next request tries again.
  Step(600);
  EXPECT_EQ(listener.Count("OnBannerAdFailedToLoad"), 1);
  // Rewarded video, which loads by itself, also tries again by itself after its wait.
  const auto rewardedFailures = listener.Named("OnRewardedAdFailedToLoad");
  // The 600 frames stepped above are ten seconds, enough for the first rewarded failure and at
  // least one retry five seconds later.
  ASSERT_GE(rewardedFailures.size(), 2u);
  // Five seconds are 300 frames; up to two more are allowed for handing the retry over.
  EXPECT_GE(rewardedFailures[1].frame - rewardedFailures[0].frame, Frames(5.0f));
  EXPECT_LE(rewardedFailures[1].frame - rewardedFailures[0].frame, Frames(5.0f) + 2);
  manager->RequestBanner();
  Step(3);
  EXPECT_EQ(listener.Count("OnBannerAdFailedToLoad"), 2);

  // The first manager is destroyed and a frame stepped before another is started with loads that
  // fill.
  manager.reset();
  Step();
  settings.fillRate = 1.0;
  Start(settings);
  // Hiding comes before the request on purpose: the manager has to remember it until the banner
  // has loaded.
  manager->DeactiveBannerAd();
  manager->RequestBanner();
  ASSERT_GE(StepUntil([&] { return manager->IsBannerAdActive(); }, 10), 0);
  EXPECT_FALSE(mediation->IsBannerVisible()) << "a banner asked to be hidden loads hidden";
  EXPECT_TRUE(log.Contains("[Levelplay]hideBanner"));
  manager->ActiveBannerAd();
  EXPECT_TRUE(mediation->IsBannerVisible());
  manager->DeactiveBannerAd();
  EXPECT_FALSE(mediation->IsBannerVisible());
  manager->RequestBanner();
  Step(5);
  EXPECT_EQ(listener.Count("OnBannerAdRefresh"), 1) << "a loaded banner is not requested again";

  int updates = 0;
  manager->OnBannerDidUpdateConfigs().Add([&] { ++updates; });
  // Here a new id raises no update, unlike in DummyAdManager, where it counts as a change.
  manager->RefreshBannerConfigs("another_banner", 0, 0, false);
  EXPECT_EQ(updates, 0) << "a new id alone changes nothing";
  // Padding y goes from 0 to 12, which raises the update and makes the manager load a new banner,
  // hence the second refresh awaited below.
  manager->RefreshBannerConfigs("", 0, 12, false);
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(manager->PaddingBannerY(), 12);
  ASSERT_GE(StepUntil([&] { return listener.Count("OnBannerAdRefresh") == 2; }, 10), 0) << "the banner is built anew";
}

}  // namespace
}  // namespace Plenth::GameOps::testing
