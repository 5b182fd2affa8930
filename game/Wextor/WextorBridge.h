#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "framework/CustomUtils/SingletonMono.h"
#include "gameops/Analytics/AnalyticsParameters.h"
#include "gameops/IConfigValue.h"
#include "gameops/PlenthApp.h"

namespace Scarrow {

// The game's one door to game operations: it starts the service hub, registers the game's
// remote-configuration defaults, passes the game's advertisement, remote-configuration and
// tracking calls on, and relays five of the hub's advertisement events to the event hub.
// Authored into the main scene; no code creates it.
class WextorBridge : public CustomUtils::SingletonMono<WextorBridge> {
 public:
  static constexpr std::string_view INTERSTITIAL_PLACEMENT = "Interstitial_Placement";
  static constexpr std::string_view AD_BREAK_PLACEMENT = "AdBreak_Placement";
  static constexpr std::string_view SOFT_LAUNCH_PLACEMENT = "InterSoftLaunch";
  static constexpr std::string_view COLD_START_PLACEMENT = "InterColdStart";

  // A remote-configuration update has been reported since start.
  bool FetchingIsCompleted = false;

  // The hub exists and the analytics service is ready.
  bool IsReadyFirebase() const;
  bool IsFirstFetchCompleted() const;
  Plenth::GameOps::PlenthApp* Hub() const { return plenthApp.Get(); }

  // --- Advertisements (WextorBridgeAds.cpp)
  void RequestBanner();
  void ShowBanner();
  void HideBanner();
  void DestroyBanner();
  void RequestInterstitial();
  void RequestAdBreak();
  void RequestAdSoftLaunch();
  void RequestColdStartAd();
  void RequestRewardedAds();
  bool IsInterstitialAvailable() const;
  bool IsAdsBreakAvailable() const;
  bool IsRewardedVideoAvailable() const;
  void ShowInterstitial();
  void ShowAdBreak();
  void ShowInterstitialSoftLaunch();
  void ShowInterstitialColdStart();
  void HandleTimeoutColdStart();
  void ShowRewardedAd(std::string_view adPlacement);
  void ShowDebuggerPanel();

  // --- Remote configuration (WextorBridgeRemoteConfigs.cpp)
  // The value of `key`; never null (a key with no value reads as empty).
  std::unique_ptr<Plenth::GameOps::IConfigValue> GetRemoteConfigData(std::string_view key) const;

  // --- Tracking (WextorBridgeTracking.cpp)
  void TrackEventNoParam(std::string_view eventName);
  void TrackEventWithParameters(std::string_view eventName, const Plenth::GameOps::Parameters& parameters);
  // Before the analytics service is ready only the last property asked for waits for it.
  void SetUserProperty(std::string_view name, std::string_view value);

  void Start() override;
  void OnDestroy() override;

 protected:
  void OnAwake() override;

 private:
  void SubscribeHubEvents();
  void UnsubscribeHubEvents();
  Plenth::GameOps::IAdManager* Ads() const;

  // Hub event handlers.
  void OnRemoteConfigFetched();
  void OnAdSDKInitialized();
  void OnBannerAdRefresh(std::string adUnitId, std::string adNetwork);
  void OnInterstitialAdLoaded(std::string adUnitId, std::string adNetwork);
  void OnInterstitialAdShow(std::string placement, std::string adUnitId, std::string adNetwork,
                            Plenth::GameOps::VideoAdType type);
  void OnInterstitialAdClosed(Plenth::GameOps::VideoAdType type);
  void OnRewardedAdUserEarned(std::string placement, std::string adUnitId, std::string adNetwork);
  void OnRewardedAdShow(std::string placement, std::string adUnitId, std::string adNetwork);
  void OnRewardedAdClosed();

  bool isWaitToShowAdsColStart = false;
  bool isLoadedBanner = false;
  bool isHidingBanner = false;
  engine::Ref<Plenth::GameOps::PlenthApp> plenthApp;
};

}  // namespace Scarrow
