/*
 * Pins down how the ad manager without ads behaves: it answers every show and wait tried here from
 * inside the call itself, with failure, so callers never depend on a later frame. No frame is
 * stepped anywhere in these tests. The second test covers the stored banner and interstitial
 * settings, and which changes raise the update event.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "gameops/Dummy/DummyAdManager.h"

namespace Plenth::GameOps {
namespace {

// Offline, no ad is ever available: every show and every wait answers false at once.
TEST(DummyAdManagerTest, EveryShowAndWaitFailsAtOnce) {
  DummyAdManager ads(true, false, "banner", "interstitial", true);
  using Show = std::function<void(DummyAdManager&, IAdManager::ResultCallback)>;
  // Each lambda fits one method to a common signature, so a single loop can check them all.
  // ShowRewardedAd appears twice because it has an overload that also takes the ad unit.
  const std::pair<const char*, Show> shows[] = {
      {"ShowInterstitial", [](DummyAdManager& m, auto cb) { m.ShowInterstitial("p", cb, true); }},
      {"ShowAdBreak", [](DummyAdManager& m, auto cb) { m.ShowAdBreak("p", cb, true); }},
      {"ShowAdSoftLaunch", [](DummyAdManager& m, auto cb) { m.ShowAdSoftLaunch("p", cb, true); }},
      {"ShowAdColdStart", [](DummyAdManager& m, auto cb) { m.ShowAdColdStart("p", cb, true); }},
      {"ShowInterstitialAd", [](DummyAdManager& m, auto cb) { m.ShowInterstitialAd("interstitial", "p", cb, true); }},
      {"ShowRewardedAd", [](DummyAdManager& m, auto cb) { m.ShowRewardedAd("p", nullptr, cb, false); }},
      {"ShowRewardedAd by unit", [](DummyAdManager& m, auto cb) { m.ShowRewardedAd("p", "rewarded_video", nullptr, cb, false); }},
  };
  for (const auto& [name, show] : shows) {
    SCOPED_TRACE(name);
    int calls = 0;
    // An optional keeps "never called" apart from "called with false", and the call count catches
    // a callback run twice with the same answer.
    std::optional<bool> result;
    show(ads, [&](bool ok) {
      ++calls;
      result = ok;
    });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(result, std::optional<bool>(false));
    show(ads, nullptr);  // no callback given: nothing to call, nothing breaks
  }
  using Wait = std::function<engine::CoroutineHandle(DummyAdManager&, IAdManager::LoadedCallback)>;
  // Waits of 5 and 0 seconds must behave alike: the answer is immediate, so the timeout plays no
  // part.
  const std::pair<const char*, Wait> waits[] = {
      {"interstitial", [](DummyAdManager& m, auto cb) { return m.WaitForInterstitialAdLoadedAndCallback(cb, 5.0f); }},
      {"interstitial by unit",
       [](DummyAdManager& m, auto cb) { return m.WaitForInterstitialAdLoadedAndCallback("x", cb, 0.0f); }},
      {"rewarded", [](DummyAdManager& m, auto cb) { return m.WaitForRewardedAdLoadedAndCallback("x", cb, 5.0f); }},
  };
  for (const auto& [name, wait] : waits) {
    SCOPED_TRACE(name);
    std::optional<PollFullscreenAdErrorCode> code;
    engine::CoroutineHandle handle = wait(ads, [&](bool ok, PollFullscreenAdErrorCode c) {
      EXPECT_FALSE(ok);
      code = c;
    });
    EXPECT_TRUE(handle.IsNull()) << "nothing is left running";
    EXPECT_EQ(code, std::optional<PollFullscreenAdErrorCode>(PollFullscreenAdErrorCode::Failed));
  }
  EXPECT_FALSE(ads.IsInterstitialReady() || ads.IsRewardedAdLoaded() || ads.IsBannerAdActive() ||
               ads.IsInterstitialAdLoaded() || ads.CheckInterstitialAdLoaded("interstitial"));
  // Loading counts as failed although nothing was requested, so code that polls for either loaded
  // or failed gets its answer at once.
  EXPECT_TRUE(ads.IsInterstitialAdFailedToLoad() && ads.CheckInterstitialAdFailedToLoad("interstitial"));
}

TEST(DummyAdManagerTest, BannerConfigsChangeOnlyWhenSomethingDiffers) {
  DummyAdManager ads(false, false, "banner", "interstitial", false);
  int updates = 0;
  ads.OnBannerDidUpdateConfigs().Add([&] { ++updates; });
  struct Case {
    const char* id;
    int x, y;
    bool adaptive;
    int updates;
    const char* bannerId;
  };
  // The rows run in order on one manager and build on each other, with updates as the running
  // total. Padding x goes from 0 to 4 in the third row, giving 1. The fourth repeats that 4 and
  // changes only the adaptive flag, giving 2. The last changes only the id, giving 3.
  const Case cases[] = {
      {"", 0, 0, false, 0, "banner"},         // all as stored
      {"banner", 0, 0, false, 0, "banner"},   // the same id
      {"", 4, 0, false, 1, "banner"},         // padding
      {"", 4, 0, true, 2, "banner"},          // adaptive
      {"banner_2", 4, 0, true, 3, "banner_2"}  // a new id is stored
  };
  for (const Case& c : cases) {
    ads.RefreshBannerConfigs(c.id, c.x, c.y, c.adaptive);
    EXPECT_EQ(updates, c.updates) << c.id << " " << c.x << " " << c.adaptive;
    EXPECT_EQ(ads.BannerAdId(), c.bannerId);
  }
  EXPECT_EQ(ads.PaddingBannerX(), 4);
  EXPECT_TRUE(ads.IsUsingAdaptiveBanner());
  // The interstitial id is stored separately and has no update count here.
  ads.RefreshInterstitialConfigs("interstitial_2");
  EXPECT_EQ(ads.InterstitialAdId(), "interstitial_2");
}

}  // namespace
}  // namespace Plenth::GameOps
