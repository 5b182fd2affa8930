/*
 * Presents one game-facing ad interface on top of a mediation SDK. Game calls enter through the
 * IAdManager overrides, while SDK events enter through private handlers that receive the ad format
 * with most events. The interstitial and rewarded units share a single set of play fields and one
 * lookup map, so the manager models one full-screen play at a time. Work that has to wait is
 * written as coroutines, each given a shared alive flag. The readiness getters dereference the
 * unit objects directly, so both units must exist before any of them is called.
 */
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "gameops/IAdManager.h"
#include "gameops/LevelPlayFullscreenAds/InterstitialAdInfo.h"
#include "gameops/LevelPlayFullscreenAds/RewardedAdInfo.h"
#include "gameops/sdk/AdMediation/IAdMediation.h"
#include "gameops/sdk/AdMediation/IAdMediationListener.h"

namespace Plenth::GameOps {

// A forward declaration is enough because the manager only keeps a pointer to the service.
class IMainAppService;

// The advertisement manager over an ad-mediation SDK: loads and retries the interstitial,
// plays full-screen ads with a result, keeps the banner, and reports every event to the one
// listener. Routines run on the app service, which must outlive the manager.
class LevelPlayAdManager final : public IAdManager,
                                 public InterstitialAdListener,
                                 public RewardedAdListener,
                                 private Sdk::IAdMediationListener {
 public:
  static constexpr int DURATION_FULLSCREEN_AD_PAID_EVENT_EXPIRED = 5;

  // The four Amazon ids and the two hide switches are accepted and not used.
  LevelPlayAdManager(std::function<void()> onSDKInitialized, bool enablePaddingBanner, bool usingAdaptiveBanner,
                     const std::string& appKey, const std::string& amazonAppId, const std::string& amazonBannerId,
                     const std::string& amazonInterId, const std::string& amazonRwdId, IMainAppService* appService,
                     bool hideBannerAdWhenAppPaused, bool hideBannerAdWhenAppLowPerf,
                     std::unique_ptr<Sdk::IAdMediation> mediation);
  ~LevelPlayAdManager() override;
  // Declaring the copy operations deleted also suppresses the moves, so the manager keeps one
  // address for life. Its member coroutines and listener bases refer to it by that address.
  LevelPlayAdManager(const LevelPlayAdManager&) = delete;
  LevelPlayAdManager& operator=(const LevelPlayAdManager&) = delete;

  engine::Vector2 BannerPositionInPixelsValue;
  // Only half of the banner's status: IsBannerAdActive also needs _bannerAdLoaded, so a banner
  // created but still loading reports false.
  bool IsBannerAdCreated = false;

  // --- IAdManager
  IAdEventsListener* AdEventsListener() const override { return adEventsListener_; }
  // The pointer is kept without ownership. A listener that is destroyed before the manager must
  // first be replaced here, for example with nullptr.
  void SetAdEventsListener(IAdEventsListener* listener) override { adEventsListener_ = listener; }
  // Does nothing; the mediation and the units are released by their unique_ptr members when the
  // manager is destroyed.
  void CleanUp() override {}
  bool IsPlayingFullscreenlAds() const override { return _isPlayingFullscreenAd; }
  // Reads the id held by the unit, not _interstitialAdId, so the unit must already exist.
  std::string InterstitialAdId() const override { return _interstitialAdInfo->AdUnitId; }
  std::string ColdsStartAdId() const override { return coldsStartAdId_; }
  bool IsInterstitialAdLoaded() const override;
  bool IsInterstitialAdFailedToLoad() const override;
  std::string BannerAdId() const override { return _bannerAdId; }
  std::string BannerPlacementId() const override { return _bannerAdPlacement; }
  void SetBannerPlacementId(Text placement) override { _bannerAdPlacement = placement; }
  bool IsPaddingBannerSupported() const override { return true; }
  bool IsUsingAdaptiveBanner() const override { return _isUsingAdaptiveBanner; }
  int PaddingBannerY() const override { return _bannerPaddingY; }
  int PaddingBannerX() const override { return _bannerPaddingX; }
  // The two hide flags are not consulted: with created and loaded both true the answer is true
  // even while a hide flag is set.
  bool IsBannerAdActive() const override { return IsBannerAdCreated && _bannerAdLoaded; }
  engine::Vector2 BannerPositionInPixels() const override { return BannerPositionInPixelsValue; }
  // Hands out the member itself, so subscribers must not use the reference after the manager is
  // gone.
  engine::Event<>& OnBannerDidUpdateConfigs() override { return onBannerDidUpdateConfigs_; }
  void SetTestDevices(const std::vector<std::string>&) override {}
  void ShowDebuggerPanel() override {}

  void RequestBanner() override;
  void ActiveBannerAd() override;
  void DeactiveBannerAd() override;
  void DestroyBannerAd() override;
  void RefreshBannerConfigs(Text bannerAdId, int paddingX, int paddingY, bool useAdaptiveBanner) override;
  void SetSafeTopAdaptiveBanner(float screenPosY) override;

  void RefreshInterstitialConfigs(Text) override {}
  // This check and the three after it all ask the same interstitial unit. One loaded ad therefore
  // turns all four true at once, yet there is only one ad to show.
  bool IsInterstitialReady() override { return _interstitialAdInfo->IsAvailable(); }
  bool IsSoftLaunchAdReady() override { return _interstitialAdInfo->IsAvailable(); }
  bool IsColdStartAdReady() override { return _interstitialAdInfo->IsAvailable(); }
  bool IsAdBreakReady() override { return _interstitialAdInfo->IsAvailable(); }
  void RequestInterstitial(bool autoRetry) override;
  // The cold-start, soft-launch and ad-break requests are empty because their readiness comes from
  // the interstitial unit; loading for them has to go through RequestInterstitial.
  void RequestColdStartAd(bool) override {}
  void RequestSoftLaunchAd(bool) override {}
  void RequestAdBreak(bool) override {}
  void ShowInterstitial(Text placement, ResultCallback result, bool autoPreLoad) override;
  void ShowAdBreak(Text placement, ResultCallback result, bool autoPreLoad) override;
  void ShowAdSoftLaunch(Text placement, ResultCallback result, bool autoPreLoad) override;
  void ShowAdColdStart(Text placement, ResultCallback result, bool autoPreLoad) override;
  engine::CoroutineHandle WaitForInterstitialAdLoadedAndCallback(LoadedCallback callback, float timeout) override;
  void AskToReloadMutedInterstitialAd() override {}

  void RequestInterstitial(Text adUnitId, bool autoRetry) override;
  void ShowInterstitialAd(Text adUnitId, Text placement, ResultCallback result, bool autoPreload) override;
  bool CheckInterstitialAdFailedToLoad(Text adUnitId) override;
  bool CheckInterstitialAdLoaded(Text adUnitId) override;
  engine::CoroutineHandle WaitForInterstitialAdLoadedAndCallback(Text adUnitId, LoadedCallback callback,
                                                                 float timeout) override;
  void AskToReloadMutedInterstitialAd(Text) override {}

  // Neither rewarded request changes any state here; IsRewardedAdLoaded still reads readiness from
  // the rewarded unit.
  void RequestRewardedAd(bool) override {}
  void RequestRewardedAd(Text, bool) override {}
  void ShowRewardedAd(Text placement, RewardEarnedCallback cbRewardEarned, ResultCallback cbClosed,
                      bool autoPreLoad) override;
  // The placement comes before the unit id here, while ShowInterstitialAd takes the unit id first.
  // Both are Text, so swapped arguments still compile.
  void ShowRewardedAd(Text placement, Text adUnitId, RewardEarnedCallback cbRewardEarned, ResultCallback cbClosed,
                      bool autoPreload) override;
  bool IsRewardedAdLoaded() override { return _rewardedAdInfo->IsAvailable(); }
  bool IsRewardedAdLoaded(Text adUnitId) override;
  engine::CoroutineHandle WaitForRewardedAdLoadedAndCallback(Text adUnitId, LoadedCallback callback,
                                                             float timeout) override;

  // --- InterstitialAdListener
  void OnInterstitialAdLoaded(const Sdk::AdInfo& info) override;
  void OnInterstitialAdFailedToLoad(const Sdk::AdInfo& info, const Sdk::AdError& error) override;
  void OnInterstitialAdOpening(const Sdk::AdInfo& info) override;
  void OnInterstitialAdClicked(const Sdk::AdInfo& info) override;
  // Carries no AdInfo, unlike the rewarded counterpart, so the handler cannot learn the unit from
  // its arguments.
  void OnInterstitialAdClosed() override;
  void OnInterstitialAdFailedToShow(const Sdk::AdInfo& info, const Sdk::AdError& error) override;

  // --- RewardedAdListener
  void OnRewardedAdLoaded(const Sdk::AdInfo& info) override;
  void OnRewardedAdFailedToLoad(const Sdk::AdInfo& info) override;
  void OnRewardedAdOpening(const Sdk::AdInfo& info) override;
  void OnRewardedAdFailedToShow(const Sdk::AdInfo& info, const Sdk::AdError& error) override;
  void OnRewardedAdClosed(const Sdk::AdInfo& info) override;

  // The load state of a unit; for the hub's diagnostics and for tests.
  FullscreenAdState StateOf(Text adUnitId) const;
  // With the base unit handlers, two failed loads followed by a success give 1, 2, then 0.
  int RetryAttemptOf(Text adUnitId) const;

 private:
  // --- the mediation's events
  void OnMediationInitialized() override;
  void OnAdLoaded(Sdk::AdFormat format, const Sdk::AdInfo& info) override;
  // A load failure arrives without an AdInfo, unlike a show failure, so the ad concerned has to be
  // worked out from the format and the error.
  void OnAdFailedToLoad(Sdk::AdFormat format, const Sdk::AdError& error) override;
  void OnAdShown(Sdk::AdFormat format, const Sdk::AdInfo& info) override;
  void OnAdFailedToShow(Sdk::AdFormat format, const Sdk::AdInfo& info, const Sdk::AdError& error) override;
  void OnAdClicked(Sdk::AdFormat format, const Sdk::AdInfo& info) override;
  void OnAdClosed(Sdk::AdFormat format, const Sdk::AdInfo& info) override;
  void OnAdRewarded(const Sdk::AdInfo& info, const Sdk::AdReward& reward) override;
  void OnAdRevenue(const Sdk::ImpressionData& impression) override;

  // The result is borrowed: the unit stays owned by its unique_ptr, so callers must not delete it
  // or keep it beyond the manager's life.
  FullscreenAdInfo* FindUnit(const std::string& adUnitId) const;
  void LoadInterstitialAd(const std::string& adUnitId, bool autoRetry, float delay);
  // The flag is taken by value so that the coroutine frame holds its own share and can still read
  // it after the manager is destroyed. The unit pointer has no such protection and may be used
  // only while the flag is true.
  engine::Coroutine CreateInterstitial(std::shared_ptr<bool> alive, FullscreenAdInfo* unit, float delay);
  engine::Coroutine RequestBannerRoutine(std::shared_ptr<bool> alive);
  void ShowFullscreenAd(FullscreenAdInfo* unit, std::string placement, ResultCallback result);
  // The placement and callback are passed by value because the routine can resume after the
  // caller's arguments are gone; references would dangle at the first wait. PlayFullscreenAd is an
  // ordinary call and can take the placement by reference.
  engine::Coroutine CheckSoundSwitchThenPlay(std::shared_ptr<bool> alive, FullscreenAdInfo* unit, std::string placement,
                                             ResultCallback finish);
  void PlayFullscreenAd(FullscreenAdInfo* unit, const std::string& placement, ResultCallback finish);
  // Receives no unit, so what it learns about the play has to come from manager members such as
  // _isPlayingFullscreenAd and _fullscreenShowFailed.
  engine::Coroutine WaitForPlayEnd(std::shared_ptr<bool> alive, ResultCallback finish);
  engine::CoroutineHandle WaitForFullscreenAdLoadedAndCallback(FullscreenAdInfo* unit, LoadedCallback callback,
                                                               float timeout);
  engine::Coroutine WaitForLoaded(std::shared_ptr<bool> alive, FullscreenAdInfo* unit, LoadedCallback callback,
                                  float timeout);
  void ShowInterstitialVariant(Text placement, ResultCallback result, bool autoPreLoad);

  // Declared ahead of the units, so reverse-order destruction releases the units first and the
  // mediation after them.
  std::unique_ptr<Sdk::IAdMediation> mediation_;
  IAdEventsListener* adEventsListener_ = nullptr;
  engine::Event<> onBannerDidUpdateConfigs_;
  std::string coldsStartAdId_;

  std::string _bannerAdId = "banner";
  std::string _bannerAdPlacement;
  int _safeBannerTopY = 0;
  engine::CoroutineHandle _checkingSoundSwitch;
  // One flag for both ad kinds, so a rewarded ad in play also makes IsPlayingFullscreenlAds true.
  bool _isPlayingFullscreenAd = false;
  // The play under way ended because the ad never opened or never finished showing.
  bool _fullscreenShowFailed = false;
  std::string _fullscreenAdPlacementId;
  std::unique_ptr<InterstitialAdInfo> _interstitialAdInfo;
  std::unique_ptr<RewardedAdInfo> _rewardedAdInfo;
  // Holds borrowed pointers keyed by unit id. Replacing a unit means updating its entry too, or
  // the map would point at freed memory. Look up with find, since operator[] would insert a null
  // entry for an unknown id.
  std::map<std::string, FullscreenAdInfo*> _allFullscreenAds;
  bool _initializedLevelPlay = false;
  // Not owned, so the manager must not delete it.
  IMainAppService* _appService = nullptr;
  bool _bannerAdLoaded = false;
  bool _shouldUpdateBannerAdNetworkName = false;
  engine::CoroutineHandle _requestBannerRoutine;
  // Kept apart from _bannerIsAskedToBeHidden so that clearing one reason to hide leaves the other
  // standing.
  bool _bannerIsHiddenByAppPerf = false;
  bool _bannerIsAskedToBeHidden = false;
  bool _isUsingAdaptiveBanner = false;
  bool _isPaddingBannerAd = false;
  int _bannerPaddingX = 0;
  int _bannerPaddingY = 0;
  // A unit copies its id when constructed, so changing this string later does not rename an
  // existing unit or move its map entry.
  std::string _interstitialAdId = "interstitial";
  std::string _rewardedAdId = "rewarded_video";
  // Calling an empty std::function throws, so test it first if no callback may have been given.
  std::function<void()> _onLevelPlayInitialized;
  // Cleared when the manager goes; each routine checks it after every wait, since the
  // routines run on the app service and may outlive the manager.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Plenth::GameOps
