/*
 * Implements the ad manager interface without loading or showing anything. Settings such as ids,
 * paddings and the placement are stored and read back, while requests do nothing and readiness
 * queries answer with constants. Shows and waits still call their callbacks, synchronously, so
 * game flow that continues from a callback keeps moving. The banner event is the one notification
 * raised here; the stored ad listener is handed back but not called.
 */
#pragma once

#include <string>
#include <vector>

#include "gameops/IAdManager.h"

namespace Plenth::GameOps {

// The advertisement manager of an offline build: no ad is ever available, every show reports
// false and every wait reports a failure at once.
class DummyAdManager final : public IAdManager {
 public:
  // `hideBannerAdWhenAppPaused` is accepted and ignored.
  DummyAdManager(bool enablePaddingBanner, bool usingAdaptiveBanner, const std::string& bannerAdId,
                 const std::string& interstitialAdId, bool hideBannerAdWhenAppPaused);

  // Public and writable, so the code holding this object can choose the position that
  // BannerPositionInPixels() returns.
  engine::Vector2 BannerPositionInPixelsValue;

  IAdEventsListener* AdEventsListener() const override { return adEventsListener_; }
  // The pointer is kept without ownership, and null is accepted because nothing here dereferences
  // it.
  void SetAdEventsListener(IAdEventsListener* listener) override { adEventsListener_ = listener; }
  void CleanUp() override {}
  bool IsPlayingFullscreenlAds() const override { return false; }
  std::string InterstitialAdId() const override { return interstitialAdId_; }
  std::string ColdsStartAdId() const override { return coldsStartAdId_; }
  bool IsInterstitialAdLoaded() const override { return false; }
  // Answers "failed" rather than "still loading", so a caller that polls until the ad is loaded or
  // failed stops at its first check.
  bool IsInterstitialAdFailedToLoad() const override { return true; }
  std::string BannerAdId() const override { return _bannerAdId; }
  std::string BannerPlacementId() const override { return _bannerAdPlacement; }
  void SetBannerPlacementId(Text placement) override { _bannerAdPlacement = placement; }
  bool IsPaddingBannerSupported() const override { return true; }
  bool IsUsingAdaptiveBanner() const override { return _isUsingAdaptiveBanner; }
  int PaddingBannerY() const override { return _bannerPaddingY; }
  int PaddingBannerX() const override { return _bannerPaddingX; }
  bool IsBannerAdActive() const override { return false; }
  engine::Vector2 BannerPositionInPixels() const override { return BannerPositionInPixelsValue; }
  // Returns the member itself by reference, so handlers added by a caller stay registered on this
  // object and must not be used past its lifetime.
  engine::Event<>& OnBannerDidUpdateConfigs() override { return onBannerDidUpdateConfigs_; }
  void SetTestDevices(const std::vector<std::string>&) override {}
  void ShowDebuggerPanel() override {}

  void RequestBanner() override {}
  void ActiveBannerAd() override {}
  void DeactiveBannerAd() override {}
  void DestroyBannerAd() override {}
  void RefreshBannerConfigs(Text bannerAdId, int paddingX, int paddingY, bool useAdaptiveBanner) override;
  // Raises the event on each call, whatever the position; RefreshBannerConfigs by contrast stays
  // silent when nothing changed.
  void SetSafeTopAdaptiveBanner(float) override { onBannerDidUpdateConfigs_.Invoke(); }

  // Stores the id as given, including an empty one, unlike RefreshBannerConfigs, which keeps the
  // old banner id when given an empty one.
  void RefreshInterstitialConfigs(Text interstitialAdId) override { interstitialAdId_ = interstitialAdId; }
  bool IsInterstitialReady() override { return false; }
  bool IsSoftLaunchAdReady() override { return false; }
  bool IsColdStartAdReady() override { return false; }
  bool IsAdBreakReady() override { return false; }
  void RequestInterstitial(bool) override {}
  void RequestColdStartAd(bool) override {}
  void RequestSoftLaunchAd(bool) override {}
  void RequestAdBreak(bool) override {}
  // The result callback runs before this returns, so a caller must have its own state ready before
  // it asks for a show.
  void ShowInterstitial(Text, ResultCallback result, bool) override { Fail(result); }
  void ShowAdBreak(Text, ResultCallback result, bool) override { Fail(result); }
  void ShowAdSoftLaunch(Text, ResultCallback result, bool) override { Fail(result); }
  void ShowAdColdStart(Text, ResultCallback result, bool) override { Fail(result); }
  engine::CoroutineHandle WaitForInterstitialAdLoadedAndCallback(LoadedCallback callback, float) override;
  void AskToReloadMutedInterstitialAd() override {}

  void RequestInterstitial(Text, bool) override {}
  void ShowInterstitialAd(Text, Text, ResultCallback result, bool) override { Fail(result); }
  // The per-unit queries ignore the id and agree with the constants above, so an unknown id looks
  // the same as a known one.
  bool CheckInterstitialAdFailedToLoad(Text) override { return true; }
  bool CheckInterstitialAdLoaded(Text) override { return false; }
  engine::CoroutineHandle WaitForInterstitialAdLoadedAndCallback(Text, LoadedCallback callback, float) override;
  void AskToReloadMutedInterstitialAd(Text) override {}

  void RequestRewardedAd(bool) override {}
  void RequestRewardedAd(Text, bool) override {}
  // Reports false like every other show, so a caller waiting on the close is never left waiting.
  void ShowRewardedAd(Text, RewardEarnedCallback, ResultCallback cbClosed, bool) override { Fail(cbClosed); }
  // The reward callback is dropped without a call: no video plays, so no reward may be granted.
  // Only the close callback hears the outcome.
  void ShowRewardedAd(Text, Text, RewardEarnedCallback, ResultCallback cbClosed, bool) override { Fail(cbClosed); }
  bool IsRewardedAdLoaded() override { return false; }
  bool IsRewardedAdLoaded(Text) override { return false; }
  engine::CoroutineHandle WaitForRewardedAdLoadedAndCallback(Text, LoadedCallback callback, float) override;

 private:
  static void Fail(const ResultCallback& result) {
    // An empty std::function would throw std::bad_function_call when called, so callers may leave
    // out the callback.
    if (result) result(false);
  }
  // Reports (false, Failed) at once; no routine is left running.
  static engine::CoroutineHandle ReportFailed(const LoadedCallback& callback);

  IAdEventsListener* adEventsListener_ = nullptr;
  engine::Event<> onBannerDidUpdateConfigs_;
  std::string interstitialAdId_;
  std::string coldsStartAdId_;
  std::string _bannerAdId;
  std::string _bannerAdPlacement;
  bool _isUsingAdaptiveBanner = false;
  bool _isPaddingBannerAd = false;
  // The paddings start at 0, and RefreshBannerConfigs compares against them, so a first refresh
  // with 0, 0, the same banner id and the same adaptive setting raises no event.
  int _bannerPaddingX = 0;
  int _bannerPaddingY = 0;
};

}  // namespace Plenth::GameOps
