/*
 * Tests the fullscreen side of the ad manager: loading, retrying, waiting, showing and giving the
 * game's input back. House ads with a chosen fill rate and delays stand behind the manager, so
 * outcomes and frame counts can be predicted exactly. Frames are stepped by hand and the wall
 * clock is moved separately, which matters for the preload after a show. The usual order is Start,
 * request, step until loaded, show, step until the result. Tests that loop over cases destroy the
 * manager between them.
 */
#include <gtest/gtest.h>

#include <optional>

#include "gameops/sdk/AdMediation/OfflineAdMediation.h"
#include "tests/gameops/AdTestSupport.h"

namespace Plenth::GameOps::testing {
namespace {

using Sdk::HouseAdSettings;

// Settings under which each load succeeds after the given latency. The close button comes after
// three seconds unless a test asks otherwise.
HouseAdSettings Filling(float latencySeconds, float closeDelaySeconds = 3.0f) {
  HouseAdSettings settings;
  settings.fillRate = 1.0;
  settings.latencySeconds = latencySeconds;
  settings.interstitialCloseDelaySeconds = closeDelaySeconds;
  return settings;
}

// Settings under which each load fails without delay, so the time between failures is almost all
// retry wait.
HouseAdSettings NeverFilling() {
  HouseAdSettings settings;
  settings.fillRate = 0.0;
  settings.latencySeconds = 0.0f;
  return settings;
}

using AdManagerTest = AdManagerFixture;

TEST_F(AdManagerTest, InterstitialFillsAfterItsLatencyShowsAndClosesOnlyOnceItsCloseButtonIsOffered) {
  Start(Filling(/*latencySeconds=*/0.5f, /*closeDelaySeconds=*/3.0f));
  ASSERT_EQ(initialized, 1);

  manager->RequestInterstitial(true);
  EXPECT_EQ(manager->StateOf("interstitial"), FullscreenAdState::Loading);
  // The exact frame count is compared below, so a hand-off that costs an extra frame would fail
  // the test.
  const int loadFrames = StepUntil([&] { return manager->IsInterstitialAdLoaded(); }, 600);
  // Half a second of latency is 30 frames; the answer reaches the manager on the frame it comes.
  EXPECT_EQ(loadFrames, Frames(0.5f));
  EXPECT_TRUE(manager->IsInterstitialReady());

  std::optional<bool> result;
  // Preloading is switched on here so that the end of the test can watch the next load start.
  manager->ShowInterstitial("Interstitial_Placement", [&](bool shown) { result = shown; }, /*autoPreLoad=*/true);
  // No frame has been stepped since the show call: input goes off inside the call, before the ad
  // is on screen.
  EXPECT_FALSE(service->inputActive) << "the game's input is off while the ad plays";
  Step(2);
  ASSERT_EQ(listener.Count("OnInterstitialAdShow"), 1);
  EXPECT_EQ(listener.Named("OnInterstitialAdShow")[0].text,
            "OnInterstitialAdShow(Interstitial_Placement,interstitial,house,-1,InterNormal)");
  EXPECT_TRUE(manager->IsPlayingFullscreenlAds());
  EXPECT_TRUE(mediation->IsFullscreenOnScreen());

  // No close button before the delay: tapping where it would be does nothing.
  EXPECT_FALSE(TapUi("HouseAdClose"));
  // Three seconds are 180 frames. One of them passed in the Step(2) above, so 179 are left to
  // count here.
  const int closeFrames = StepUntil([&] { return mediation->IsCloseOffered(); }, 600);
  // The ad opened one frame into the two stepped above, so one frame of the delay had run.
  EXPECT_EQ(closeFrames + 1, Frames(3.0f));
  EXPECT_FALSE(result.has_value());

  ASSERT_TRUE(TapUi("HouseAdClose"));
  Step(2);
  ASSERT_EQ(result, std::optional<bool>(true));
  EXPECT_TRUE(service->inputActive) << "input is given back when the ad ends";
  EXPECT_FALSE(manager->IsPlayingFullscreenlAds());
  EXPECT_FALSE(mediation->IsFullscreenOnScreen());
  ASSERT_EQ(listener.Count("OnInterstitialAdClosed"), 1);
  EXPECT_EQ(listener.Named("OnInterstitialAdClosed")[0].text,
            "OnInterstitialAdClosed(Interstitial_Placement,interstitial,InterAdBreak)");

  // The preload after the show waits until five seconds after the play started.
  EXPECT_TRUE(log.Contains("[AdManager] Wait for interstitial ad paid event!"));
  EXPECT_EQ(listener.Count("OnInterstitialAdStartLoading"), 1);
  // Frames and the wall clock run apart. Two seconds of frames do not release the preload, because
  // its wait is measured on the clock; moving the clock five seconds releases it on the next
  // frame.
  Step(120);
  EXPECT_EQ(listener.Count("OnInterstitialAdStartLoading"), 1) << "a frozen wall clock holds the load back";
  clock.Advance(std::chrono::seconds(5));
  Step(1);
  EXPECT_EQ(listener.Count("OnInterstitialAdStartLoading"), 2);
  EXPECT_GE(StepUntil([&] { return manager->IsInterstitialAdLoaded(); }, 600), 0);
}

TEST_F(AdManagerTest, RequestsWhileOneIsUnderWayStartNoSecondLoad) {
  Start(Filling(/*latencySeconds=*/1.0f));
  manager->RequestInterstitial(true);
  manager->RequestInterstitial(true);
  // Asking by unit name reaches the same ad as the plain request. The first request starts the
  // load, and the two after it only log that they are waiting.
  manager->RequestInterstitial("interstitial", true);
  EXPECT_EQ(log.Count("[AdManager] Waiting for last interstitial ad response!"), 2);
  ASSERT_GE(StepUntil([&] { return manager->IsInterstitialAdLoaded(); }, 600), 0);
  // Once loaded, a further request keeps the ad already held instead of loading another.
  manager->RequestInterstitial(true);
  EXPECT_TRUE(log.Contains("[AdManager] Use last interstitial ad response!"));
  Step(120);
  EXPECT_EQ(listener.Count("OnInterstitialAdStartLoading"), 1);
  EXPECT_EQ(Events("ad_requested").size(), 2u) << "the interstitial once and the rewarded video by itself";
}

TEST_F(AdManagerTest, SecondShowWhileTheFirstIsStartingIsRefusedAtOnce) {
  // With zero latency and zero close delay the ad loads and can be closed within a few frames.
  Start(Filling(0.0f, 0.0f));
  manager->RequestInterstitial(false);
  ASSERT_GE(StepUntil([&] { return manager->IsInterstitialAdLoaded(); }, 60), 0);
  std::vector<bool> results;
  manager->ShowInterstitial("first", [&](bool ok) { results.push_back(ok); }, false);
  // The second show goes through a different method, so the refusal has to hold across the kinds
  // of show. Its callback runs inside the call, which is why false comes before the first show's
  // true.
  manager->ShowAdSoftLaunch("second", [&](bool ok) { results.push_back(ok); }, false);
  EXPECT_EQ(results, std::vector<bool>{false}) << "the second show answers at once";
  EXPECT_EQ(service->inputSwitches, 1) << "only the first show switched the input off";
  Step(3);
  ASSERT_TRUE(TapUi("HouseAdClose"));
  Step(2);
  EXPECT_EQ(results, (std::vector<bool>{false, true}));
  EXPECT_EQ(listener.Named("OnInterstitialAdShow").at(0).text,
            "OnInterstitialAdShow(first,interstitial,house,-1,InterNormal)");
}

// The wait doubles from failure to failure until it stays at 64 seconds, and the attempt count
// keeps growing past that point.
TEST_F(AdManagerTest, FailedLoadsRetryAfterTwoFourEightUpToSixtyFourSeconds) {
  Start(NeverFilling());
  manager->RequestInterstitial(/*autoRetry=*/true);
  const int failures = 9;
  // Nine failures have eight gaps: 2, 4, 8, 16, 32, 64, 64 and 64 seconds, 254 in all, which fits
  // in the 400 seconds of frames allowed.
  ASSERT_GE(StepUntil([&] { return listener.Count("OnInterstitialAdFailedToLoad") >= failures; }, 60 * 400), 0);
  const auto failed = listener.Named("OnInterstitialAdFailedToLoad");
  EXPECT_EQ(failed[0].text, "OnInterstitialAdFailedToLoad(interstitial,No fill,InterNormal)");
  EXPECT_EQ(manager->RetryAttemptOf("interstitial"), failures);
  EXPECT_EQ(manager->StateOf("interstitial"), FullscreenAdState::LoadFailed);
  // The gap after the n-th failure is 2^min(n, 6) seconds plus the same few frames of hand-off each time.
  const int64_t overhead = failed[1].frame - failed[0].frame - Frames(2.0f);
  EXPECT_GE(overhead, 0);
  EXPECT_LE(overhead, 3);
  for (int n = 1; n < failures; ++n) {
    // For n = 5 this gives 32 seconds, for n = 6 it gives 64, and from n = 7 on the exponent stays
    // at 6.
    const int seconds = 1 << std::min(n, 6);
    EXPECT_EQ(failed[n].frame - failed[n - 1].frame, Frames(static_cast<float>(seconds)) + overhead)
        << "after failure " << n;
  }
}

TEST_F(AdManagerTest, FailedLoadWithoutAutoRetryStaysFailedUntilAskedAgain) {
  Start(NeverFilling());
  manager->RequestInterstitial(/*autoRetry=*/false);
  // Ten seconds are well past the two-second first retry, so a retry started without being asked
  // for would show up in the count.
  Step(60 * 10);
  EXPECT_EQ(listener.Count("OnInterstitialAdFailedToLoad"), 1);
  EXPECT_TRUE(manager->IsInterstitialAdFailedToLoad());
  manager->RequestInterstitial(false);
  Step(2);
  EXPECT_EQ(listener.Count("OnInterstitialAdFailedToLoad"), 2);
}

TEST_F(AdManagerTest, WaitingForALoadReportsSuccessFailureTimeoutOrNotRequested) {
  struct Case {
    const char* name;
    HouseAdSettings settings;
    const char* unit;
    PollFullscreenAdErrorCode code;
    int maxFrames;  // frames by which the answer must have come
  };
  // A latency of a million seconds keeps the load pending for the whole test, leaving the timeout
  // as the only way out.
  HouseAdSettings stalled = Filling(/*latencySeconds=*/1e6f);
  // The limits follow from the settings: a fill after 0.25 seconds is 15 frames plus 2, and the
  // two-second timeout 120 plus 2. A limit of 0 for the unknown unit means the answer must come
  // inside the wait call.
  const Case cases[] = {
      {"fills", Filling(0.25f), "interstitial", PollFullscreenAdErrorCode::Success, Frames(0.25f) + 2},
      {"no fill", NeverFilling(), "interstitial", PollFullscreenAdErrorCode::Failed, 2},
      {"stalled", stalled, "interstitial", PollFullscreenAdErrorCode::Timeout, Frames(2.0f) + 2},
      {"unknown unit", Filling(0.25f), "interstitial_2", PollFullscreenAdErrorCode::NotRequested, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start(c.settings);
    // The request always goes to the manager's own interstitial, so waiting for interstitial_2
    // finds nothing requested.
    manager->RequestInterstitial(false);
    std::optional<std::pair<bool, PollFullscreenAdErrorCode>> answer;
    manager->WaitForInterstitialAdLoadedAndCallback(
        c.unit, [&](bool ok, PollFullscreenAdErrorCode code) { answer.emplace(ok, code); }, 2.0f);
    const int frames = StepUntil([&] { return answer.has_value(); }, 600);
    ASSERT_GE(frames, 0);
    EXPECT_LE(frames, c.maxFrames);
    EXPECT_EQ(answer->first, c.code == PollFullscreenAdErrorCode::Success);
    EXPECT_EQ(answer->second, c.code);
    // A timeout ends only the wait. The load goes on, so the ad is still in the Loading state.
    if (c.code == PollFullscreenAdErrorCode::Timeout) {
      EXPECT_GE(frames, Frames(2.0f) - 1) << "the timeout came early";
      EXPECT_EQ(manager->StateOf("interstitial"), FullscreenAdState::Loading) << "a stalled load is still under way";
    }
    manager.reset();
    Step();
  }
}

// A show the mediation cannot carry out ends with result false, the game's input back and no
// "closed" report; the manager is free to play the next ad.
TEST_F(AdManagerTest, ShowThatNeverOpensReportsFailureAndGivesInputBack) {
  enum class Cause { AnotherAdOnScreen, NotLoaded };
  struct Case {
    const char* name;
    Cause cause;
  };
  const Case cases[] = {{"another ad is on screen", Cause::AnotherAdOnScreen},
                        {"nothing loaded", Cause::NotLoaded}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The listener outlives each case's manager, and the counts below are absolute, so earlier
    // calls are cleared.
    listener.calls.clear();
    Start(Filling(0.0f, 0.0f));
    if (c.cause != Cause::NotLoaded) {
      manager->RequestInterstitial(false);
      ASSERT_GE(StepUntil([&] { return manager->IsInterstitialAdLoaded(); }, 60), 0);
    }
    if (c.cause == Cause::AnotherAdOnScreen) {
      ASSERT_GE(StepUntil([&] { return mediation->IsRewardedVideoAvailable(); }, 60), 0);
      // The rewarded video is shown directly through the mediation, without the manager knowing.
      // The manager therefore tries its loaded interstitial, and the mediation cannot open it.
      mediation->ShowRewardedVideo("elsewhere");
      Step();
    }
    // Input switches are compared with this starting count, so those of an earlier case do not
    // matter.
    const int switchesBefore = service->inputSwitches;
    std::optional<bool> result;
    int results = 0;
    manager->ShowInterstitial("Interstitial_Placement", [&](bool shown) {
      result = shown;
      ++results;
    }, true);
    ASSERT_GE(StepUntil([&] { return result.has_value(); }, 120), 0) << "the result never came";
    // Half a second more gives a second result or a late closed report the chance to appear before
    // the counts are checked.
    Step(30);
    EXPECT_EQ(result, std::optional<bool>(false));
    EXPECT_EQ(results, 1);
    EXPECT_TRUE(service->inputActive);
    EXPECT_EQ(service->inputSwitches - switchesBefore, 2) << "off for the show, on again after it";
    EXPECT_FALSE(manager->IsPlayingFullscreenlAds());
    EXPECT_EQ(listener.Count("OnInterstitialAdClosed"), 0);
    EXPECT_EQ(listener.Count("OnInterstitialAdShow"), 0);
    // The display failure is reported only when the show got as far as the mediation. With nothing
    // loaded the manager stops earlier and logs a message instead.
    EXPECT_EQ(listener.Count("OnInterstitialFailedToDisplay"), c.cause == Cause::NotLoaded ? 0 : 1);
    if (c.cause == Cause::NotLoaded) {
      EXPECT_TRUE(log.Contains("[AdManager] FullscreenAd is not loaded yet!"));
    }
    // The ad opened past the manager has to be closed here too, or it would still hold the screen
    // in the next case.
    if (c.cause == Cause::AnotherAdOnScreen) mediation->CloseFullscreen();
    manager.reset();
    Step();
  }
}

TEST_F(AdManagerTest, OfflineMediationFailsEveryLoadAndShowWithoutHangingAPlay) {
  // The manager is built by hand instead of through Start, since this test needs the offline
  // mediation in place of house ads, and a null app key.
  manager = std::make_unique<LevelPlayAdManager>(nullptr, false, false, "", "", "", "", "", service, false, false,
                                                 std::make_unique<Sdk::OfflineAdMediation>());
  manager->SetAdEventsListener(&listener);
  EXPECT_TRUE(log.Contains("appkey null or empty!"));
  Step();
  manager->RequestBanner();
  manager->RequestInterstitial(false);
  Step(3);
  EXPECT_EQ(listener.Count("OnBannerAdFailedToLoad"), 1);
  EXPECT_EQ(listener.Count("OnInterstitialAdFailedToLoad"), 1);
  // This failure was not asked for: the rewarded video tries to load by itself here as well.
  EXPECT_EQ(listener.Named("OnRewardedAdFailedToLoad").at(0).text,
            "OnRewardedAdFailedToLoad(rewarded_video,levelplay-unknow)");
  std::optional<bool> closed;
  // Nothing is loaded, yet the caller still gets its answer within three frames and the game keeps
  // its input.
  manager->ShowRewardedAd("", nullptr, [&](bool ok) { closed = ok; }, false);
  Step(3);
  EXPECT_EQ(closed, std::optional<bool>(false));
  EXPECT_TRUE(service->inputActive);
}

}  // namespace
}  // namespace Plenth::GameOps::testing
