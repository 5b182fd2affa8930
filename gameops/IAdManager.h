/*
 * Defines the contract between game code and an ad manager for banners, interstitials and rewarded
 * videos. The usual path for a full-screen ad is to request it, poll or wait for the load, then
 * show it and continue from the result callback. Many calls come in two forms, one for the default
 * unit and one that names a unit id. Implementations may run a callback before the call returns,
 * so callers must not count on a later frame.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/coroutine/Coroutine.h"
#include "engine/math/Vector2.h"
#include "gameops/AdEnums.h"

namespace Plenth::GameOps {

// A forward declaration is enough because only pointers to the listener appear here; code that
// calls it must include its header.
class IAdEventsListener;

// The advertisement manager as the service hub uses it: one banner, one interstitial unit and
// one rewarded-video unit. The cold-start, soft-launch and ad-break formats are all served by
// the interstitial unit.
class IAdManager {
 public:
  using Text = const std::string&;
  // true when the ad was shown to its end.
  using ResultCallback = std::function<void(bool)>;
  using LoadedCallback = std::function<void(bool, PollFullscreenAdErrorCode)>;
  using RewardEarnedCallback = std::function<void(const std::string& rewardType, int amount)>;

  virtual ~IAdManager() = default;

  virtual IAdEventsListener* AdEventsListener() const = 0;
  // A plain pointer with no transfer of ownership; the caller keeps the listener alive while it is
  // set.
  virtual void SetAdEventsListener(IAdEventsListener* listener) = 0;
  virtual void CleanUp() = 0;
  virtual bool IsPlayingFullscreenlAds() const = 0;
  virtual std::string InterstitialAdId() const = 0;
  virtual std::string ColdsStartAdId() const = 0;
  virtual bool IsInterstitialAdLoaded() const = 0;
  virtual bool IsInterstitialAdFailedToLoad() const = 0;
  virtual std::string BannerAdId() const = 0;
  virtual std::string BannerPlacementId() const = 0;
  virtual void SetBannerPlacementId(Text placement) = 0;
  virtual bool IsPaddingBannerSupported() const = 0;
  virtual bool IsUsingAdaptiveBanner() const = 0;
  virtual int PaddingBannerY() const = 0;
  virtual int PaddingBannerX() const = 0;
  virtual bool IsBannerAdActive() const = 0;
  virtual engine::Vector2 BannerPositionInPixels() const = 0;
  // Raised when the banner's configuration changed; add and remove handlers here.
  virtual engine::Event<>& OnBannerDidUpdateConfigs() = 0;
  virtual void SetTestDevices(const std::vector<std::string>& devices) = 0;
  virtual void ShowDebuggerPanel() = 0;

  virtual void RequestBanner() = 0;
  virtual void ActiveBannerAd() = 0;
  virtual void DeactiveBannerAd() = 0;
  virtual void DestroyBannerAd() = 0;
  // How the id is treated depends on the implementation: DummyAdManager keeps the old one when
  // given an empty text, and LevelPlayAdManager ignores the argument.
  virtual void RefreshBannerConfigs(Text bannerAdId, int paddingX, int paddingY, bool useAdaptiveBanner) = 0;
  virtual void SetSafeTopAdaptiveBanner(float screenPosY) = 0;

  virtual void RefreshInterstitialConfigs(Text interstitialAdId) = 0;
  virtual bool IsInterstitialReady() = 0;
  virtual bool IsSoftLaunchAdReady() = 0;
  virtual bool IsColdStartAdReady() = 0;
  virtual bool IsAdBreakReady() = 0;
  // In LevelPlayAdManager, `autoRetry` is stored on the unit even when a load is already under
  // way, so the latest request decides whether a failure is retried.
  virtual void RequestInterstitial(bool autoRetry) = 0;
  virtual void RequestColdStartAd(bool autoRetry) = 0;
  virtual void RequestSoftLaunchAd(bool autoRetry) = 0;
  virtual void RequestAdBreak(bool autoRetry) = 0;
  // `result` may be empty. In LevelPlayAdManager, `autoPreLoad` starts the next load only after a
  // successful show, so after a failed one the caller must request again.
  virtual void ShowInterstitial(Text placement, ResultCallback result, bool autoPreLoad) = 0;
  virtual void ShowAdBreak(Text placement, ResultCallback result, bool autoPreLoad) = 0;
  virtual void ShowAdSoftLaunch(Text placement, ResultCallback result, bool autoPreLoad) = 0;
  virtual void ShowAdColdStart(Text placement, ResultCallback result, bool autoPreLoad) = 0;
  // In LevelPlayAdManager a `timeout` of 0 or less waits without limit; a positive one is in
  // seconds and ends with the Timeout code.
  virtual engine::CoroutineHandle WaitForInterstitialAdLoadedAndCallback(LoadedCallback callback, float timeout) = 0;
  virtual void AskToReloadMutedInterstitialAd() = 0;

  virtual void RequestInterstitial(Text adUnitId, bool autoRetry) = 0;
  // The unit id comes first here, whereas the longer ShowRewardedAd takes the placement first.
  // Both are strings, so swapped arguments compile without complaint.
  virtual void ShowInterstitialAd(Text adUnitId, Text placement, ResultCallback result, bool autoPreload) = 0;
  virtual bool CheckInterstitialAdFailedToLoad(Text adUnitId) = 0;
  virtual bool CheckInterstitialAdLoaded(Text adUnitId) = 0;
  // LevelPlayAdManager answers an unknown unit id at once with NotRequested and returns an empty
  // handle.
  virtual engine::CoroutineHandle WaitForInterstitialAdLoadedAndCallback(Text adUnitId, LoadedCallback callback,
                                                                         float timeout) = 0;
  virtual void AskToReloadMutedInterstitialAd(Text adUnitId) = 0;

  virtual void RequestRewardedAd(bool autoRetry) = 0;
  virtual void RequestRewardedAd(Text adUnitId, bool autoRetry) = 0;
  virtual void ShowRewardedAd(Text placement, RewardEarnedCallback cbRewardEarned, ResultCallback cbClosed,
                              bool autoPreLoad) = 0;
  // With an unknown unit id, LevelPlayAdManager calls `cbClosed` with false before returning and
  // leaves the reward callback uncalled.
  virtual void ShowRewardedAd(Text placement, Text adUnitId, RewardEarnedCallback cbRewardEarned,
                              ResultCallback cbClosed, bool autoPreload) = 0;
  virtual bool IsRewardedAdLoaded() = 0;
  virtual bool IsRewardedAdLoaded(Text adUnitId) = 0;
  virtual engine::CoroutineHandle WaitForRewardedAdLoadedAndCallback(Text adUnitId, LoadedCallback callback,
                                                                     float timeout) = 0;
};

}  // namespace Plenth::GameOps
