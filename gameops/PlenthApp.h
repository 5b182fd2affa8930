#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "gameops/AdEnums.h"
#include "gameops/IAdEventsListener.h"
#include "gameops/IAdManager.h"
#include "gameops/IFullscreenAdDelegate.h"
#include "gameops/IMainAppService.h"

namespace Plenth::GameOps {

class AnalyticsManager;
class AppConfigs;
class IRemoteConfigsManager;
namespace Sdk {
class IAnalyticsService;
class IAttributionService;
class IRemoteConfigService;
}  // namespace Sdk

// The one scene component of the game-operations services: it starts and owns them, watches
// the frame rate, the calendar day, pause and quit for them, hands callbacks from other threads
// to the main thread, and turns advertisement events into analytics and into its own events for
// the game's bridge.
class PlenthApp : public engine::Component, public IMainAppService, public IAdEventsListener {
 public:
  // The frame-rate monitor's line between normal and low performance.
  static constexpr int LOW_PERFORMANCE_FPS = 48;

  static PlenthApp* Instance() { return instance_.Get(); }

  PlenthApp();
  ~PlenthApp() override;

  // Starts the services; refused (one error line) when another hub is already running.
  void Initialize();

  // --- IMainAppService
  void RunOnMainThread(std::function<void()> action) override;
  engine::CoroutineHandle StartRoutine(engine::Coroutine routine) override;
  void StopRoutine(engine::CoroutineHandle handle) override;
  bool IsAppPaused() const override { return _isAppPaused; }
  bool ShouldMuteVideoAd() const override;
  bool IsFirebaseReady() const override { return _isFirebaseReady; }
  bool IsAdjustReady() const override { return _isAdjustReady; }
  std::string FBAppId() const override { return _fbAppId; }
  void SetAppInputActive(bool active) override;
  Subscription SubscribeAppPause(AppPaused callback) override { return OnAppPaused.Add(std::move(callback)); }
  void UnSubscribeAppPause(Subscription s) override { OnAppPaused.Remove(s); }
  Subscription SubscribeAppQuit(AppQuit callback) override { return OnAppQuit.Add(std::move(callback)); }
  void UnSubscribeAppQuit(Subscription s) override { OnAppQuit.Remove(s); }
  Subscription SubscribeAppPerfChanged(AppPerfChanged callback) override {
    return OnAppPerfChanged.Add(std::move(callback));
  }
  void UnSubscribeAppPerfChanged(Subscription s) override { OnAppPerfChanged.Remove(s); }
  Subscription SubscribeAppDateChanged(AppDateChanged callback) override {
    return OnDateChanged.Add(std::move(callback));
  }
  void UnSubscribeAppDateChanged(Subscription s) override { OnDateChanged.Remove(s); }
  void ShouldApplyFetchedConfigs() override;

  // Adds a remote-configuration default; a second add of one key is refused with an error line.
  void AddDefaultRemoteConfig(const std::string& key, nlohmann::json value);
  const std::map<std::string, nlohmann::json>& DefaultRemoteConfigs() const { return _defaultRemoteConfigs; }

  // The first argument of every advertisement call to analytics.
  static constexpr const char* AdPlatform = "ironSource";

  // The services; null before Initialize.
  IAdManager* AdManager_() const { return _adManager.get(); }
  IRemoteConfigsManager* RemoteConfigsManager_() const { return _remoteConfigsManager.get(); }
  AnalyticsManager* AnalyticsManager_() const { return _analyticsManager.get(); }

  // Runs the fetch loop, or leaves it to whoever handles ShouldRunFirstFetchRemoteConfigs.
  void StartFirstFetch();
  // Consent for the ad-mediation SDK, now or once it has started.
  void SetupConsentLevelplay();

  // Replaces the single callback run when the analytics platform reports ready.
  void WaitToFirebaseInit(std::function<void()> callback) { evtFirebaseInited = std::move(callback); }

  int AverageFPS() const { return _averageFPS; }
  bool IsAppInLowPerformance() const { return _appInLowPerformance; }
  IFullscreenAdDelegate* FullscreenAdDelegate = nullptr;

  // --- Events
  engine::Event<bool> OnAppPaused;
  engine::Event<> OnAppQuit;
  engine::Event<bool> OnAppPerfChanged;
  engine::Event<> OnDateChanged;
  engine::Event<> OnRemoteConfigsUpdated;
  engine::Event<> ShouldRunFirstFetchRemoteConfigs;
  engine::Event<> OnAdSDKInitialized;
  std::function<void()> evtFirebaseInited;
  engine::Event<std::string, std::string> evtBannerAdRefresh;       // ad unit id, ad network
  engine::Event<std::string> evtBannerAdFailedToLoad;               // ad unit id
  engine::Event<std::string, std::string> evtBannerAdClicked;       // ad unit id, ad network
  engine::Event<std::string> evtInterstitialAdStartLoading;         // ad unit id
  engine::Event<std::string, std::string> evtInterstitialAdLoaded;  // ad unit id, ad network
  engine::Event<std::string, VideoAdType> evtInterstitialAdFailedToLoad;
  // placement, ad unit id, ad network, type
  engine::Event<std::string, std::string, std::string, VideoAdType> evtInterstitialAdShow;
  engine::Event<VideoAdType, std::string> evtInterstitialFailedToDisplay;  // type, message
  engine::Event<std::string, std::string, std::string, VideoAdType> evtInterstitialAdClicked;
  engine::Event<VideoAdType> evtInterstitialAdClosed;
  engine::Event<std::string> evtRewardedAdStartLoading;
  engine::Event<std::string, std::string> evtRewardedAdLoaded;
  engine::Event<std::string> evtRewardedAdFailedToLoad;
  // placement, ad unit id, ad network
  engine::Event<std::string, std::string, std::string> evtRewardedAdShow;
  engine::Event<std::string, std::string, std::string> evtRewardedAdFailedToShow;
  engine::Event<std::string, std::string, std::string> evtRewardedAdUserEarned;
  engine::Event<> evtRewardedAdClosed;
  engine::Event<> evtBannerPaid;
  engine::Event<> evtRewardedAdPaid;
  engine::Event<std::string, VideoAdType> evtInterstitialPaid;  // network name, type

  // --- IAdEventsListener (PlenthAppAdEvents.cpp)
  void OnBannerAdRefresh(Text adPlacement, Text adUnitId, Text adNetwork, float MAXEstValueUSD) override;
  void OnBannerAdFailedToLoad(Text adUnitId, Text errorMessage) override;
  void OnBannerAdClicked(Text adPlacement, Text adUnitId, Text adNetwork) override;
  void OnBannerAdPaid(Text adPlacement, Text adUnitId, Text adNetwork, int64_t value, Text currencyCode,
                      int precision) override;
  void OnInterstitialAdStartLoading(Text adUnitId) override;
  void OnInterstitialAdLoaded(Text adUnitId, Text adNetwork) override;
  void OnInterstitialAdShow(Text placementId, Text adUnitId, Text adNetwork, float MAXEstValueUSD,
                            VideoAdType adType) override;
  void OnInterstitialFailedToDisplay(VideoAdType adType, Text errorMgs) override;
  void OnInterstitialAdClosed(Text placemendId, Text adUnitId, VideoAdType adType) override;
  void OnInterstitialAdFailedToLoad(Text adUnitId, Text errorMessage, VideoAdType adType) override;
  void OnInterstitialAdClicked(Text placemendId, Text adUnitId, Text adNetwork, VideoAdType adType) override;
  void OnInterstitialAdPaid(Text placemendId, Text adUnitId, Text adNetwork, int64_t value, Text currencyCode,
                            int precision) override;
  void OnRewardedAdStartLoading(Text adUnitId) override;
  void OnRewardedAdLoaded(Text adUnitId, Text adNetwork) override;
  void OnRewardedAdShow(Text placemendId, Text adUnitId, Text adNetwork) override;
  void OnRewardedAdClosed(Text placemendId, Text adUnitId) override;
  void OnRewardedAdUserEarned(Text placemendId, Text adUnitId, Text adNetwork, float MAXEstValueUSD) override;
  void OnRewardedAdFailedToLoad(Text adUnitId, Text errorMessage) override;
  void OnRewardedAdFailedToShow(Text placemendId, Text adUnitId, Text adNetwork) override;
  void OnRewardedAdPaid(Text adPlacement, Text adUnitId, Text adNetwork, int64_t value, Text currencyCode,
                        int precision) override;
  void OnLogAdRevenue(double revenue, Text networkName, Text adUnitId, Text adPlacement) override;
  void OnLogBIAdValueLevelPlay(Text adPlacement, Text adUnitId, Text networkName, double revenue, Text currency,
                               int precision) override;
  void OnLogBIAdValueMAX(Text adFormat, Text adPlacement, Text adUnitId, Text networkName, double revenue,
                         Text currency, int precision) override;
  void OnLogAdImpression(Text adPlatform, Text networkName, Text adUnitId, Text adFormat, Text currency,
                         double revenue) override;
  void OnMaxSdkInterstitialPaid(Text networkName, VideoAdType adType) override;
  void OnMaxSdkRewardedAdPaid() override;
  void OnMaxSdkBannerPaid() override;

  // --- Engine hooks
  void Update() override;
  void OnApplicationPause(bool pauseStatus) override;
  void OnApplicationFocus(bool hasFocus) override;
  void OnApplicationQuit() override;
  void OnDestroy() override;

 private:
  // Service set-up and clean-up (PlenthAppServices.cpp, PlenthAppAnalytics.cpp).
  void SetUpServices();
  void SetUpAnalytics();
  void StartAttribution();
  void CleanUpServices();
  void CleanUpAnalytics();
  void InitAnalyticsPlatform();
  void InitializeRemoteConfigs();
  void CopyAdCountsFromAnalytics();
  void AdSDKInitialized();

  void OnFirebaseReady();
  void ProcessAppPause(bool pauseStatus);
  void UpdateFrameRateMonitor();
  void CheckDateChanged();

  static inline engine::Ref<PlenthApp> instance_;

  // Frame-rate monitor.
  bool _enableFPSCounter = false;
  double _FPSUpdateInterval = 0.0;
  double _FPSAccumulate = 0.0;
  int _totalFrames = 0;
  double _refreshFPSTimeleft = 0.0;
  bool _appInLowPerformance = false;
  int _averageFPS = 0;
  double _lastFrameRealtime = -1.0;

  int _currentDay = 0;
  int _interstitialAdNumber = 0;
  int _rewardedAdNumber = 0;

  bool _isAppPaused = false;
  bool _isFirebaseReady = false;
  bool _isAdjustReady = false;
  std::string _fbAppId;
  bool _initialized = false;
  std::map<std::string, nlohmann::json> _defaultRemoteConfigs;
  bool isLogAdRevenue = false;
  bool isLevelPlayInitialized = false;
  bool isWaitToSetGGcmp = false;
  bool _enablePaddingBanner = false;
  bool _useAdaptiveBanner = false;

  // The services, each after those it uses, so that each goes before them.
  std::unique_ptr<AppConfigs> _appConfigs;
  std::unique_ptr<Sdk::IAnalyticsService> _analyticsService;
  std::unique_ptr<Sdk::IAttributionService> _attributionService;
  std::unique_ptr<AnalyticsManager> _analyticsManager;
  std::unique_ptr<Sdk::IRemoteConfigService> _remoteConfigService;
  std::unique_ptr<IRemoteConfigsManager> _remoteConfigsManager;
  std::unique_ptr<IAdManager> _adManager;
  // Actions handed to the main thread check it, so none runs after the hub has gone.
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Plenth::GameOps
