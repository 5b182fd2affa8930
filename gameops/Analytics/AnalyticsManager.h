#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/coroutine/Coroutine.h"
#include "gameops/Analytics/AnalyticsParameters.h"
#include "gameops/Analytics/IAnalyticsAgent.h"
#include "gameops/IMainAppService.h"
#include "gameops/sdk/analytics/IAnalyticsService.h"
#include "gameops/sdk/attribution/Attribution.h"

namespace Plenth::GameOps {

// The default display's metrics, for the "Device" user property.
struct AnalyticsDisplayMetrics {
  float density = 2.75f;
  int widthPixels = 1080;
  int heightPixels = 1920;
  float xdpi = 440.0f;
  float ydpi = 440.0f;
};

// What the manager asks of the device beyond the hub.
struct AnalyticsDeviceFacts {
  AnalyticsDisplayMetrics display;
  std::string appVersion = GRINDLEBY_VERSION;
  // Answers whether ad tracking is limited (the device helpers); without it the
  // "LimitedAdTracking" property is not reported.
  std::function<void(std::function<void(bool limited)>)> askLimitedAdTracking;
};

// The single entry point for every analytics event, user property and screen name. Keeps the
// session, retention and advertisement counters in the preference store, derives lifecycle
// events from them and fans each call out to its agents, in registration order.
class AnalyticsManager {
 public:
  using DisplayMetrics = AnalyticsDisplayMetrics;
  using DeviceFacts = AnalyticsDeviceFacts;

  struct UserInfo {
    std::string JoinDate;
    std::string Mediasource;
    int RetainedDays = 0;
    std::string Version;
    bool LimitedAdTracking = false;
    std::string Device;
    void Clone(const UserInfo& other) { *this = other; }
  };

  static constexpr const char* AD_PLATFORM_NONE = "none";
  static constexpr const char* AD_PLATFORM_ADMOB = "admob";
  static constexpr const char* AD_PLATFORM_MAX = "max";
  static constexpr const char* AD_PLATFORM_LEVELPLAY = "ironSource";
  static constexpr const char* AD_FORMAT_BANNER = "banner";
  static constexpr const char* AD_FORMAT_INTERSTITIAL = "interstitial";
  static constexpr const char* AD_FORMAT_REWARDED = "rewarded";
  static constexpr const char* AD_PLACEMENT_EMPTY = "null";

  // Preference keys.
  static constexpr const char* KEY_SESSION_COUNT = "SESSION_COUNT";
  static constexpr const char* KEY_MATCH_COUNT = "MATCH_COUNT";
  static constexpr const char* KEY_DAY_MATCH_COUNT = "DAY_MATCH_COUNT";
  static constexpr const char* KEY_FIRST_OPEN_DATE = "FIRST_OPEN_DATE_APPSFLYER";
  static constexpr const char* KEY_LAST_OPEN_DATE = "LAST_OPEN_DATE";
  static constexpr const char* KEY_ADJUST_MEDIASOURCE = "ADJUST_MEDIASOURCE";
  static constexpr const char* KEY_ENTER_BACKGROUND_START_TIME = "ENTER_BACKGROUND_START_TIME";
  static constexpr const char* KEY_VIEW_INTERSTITIAL_COUNT = "VIEW_INTERSTITIAL_COUNT";
  static constexpr const char* KEY_SHOW_BANNER_NUMBER_TODAY = "SHOW_BANNER_NUMBER_TODAY";
  static constexpr const char* KEY_SHOW_INTERSTITIAL_NUMBER_TODAY = "SHOW_INTERSTITIAL_NUMBER_TODAY";
  static constexpr const char* KEY_SHOW_REWARDED_NUMBER_TODAY = "SHOW_REWARDED_NUMBER_TODAY";
  static constexpr const char* KEY_BANNER_AD_CUM_VALUE_USD = "BANNER_AD_CUM_VALUE_USD";
  static constexpr const char* KEY_INTERSTITIAL_AD_CUM_VALUE_USD = "INTERSTITIAL_AD_CUM_VALUE_USD";
  static constexpr const char* KEY_REWARDED_AD_CUM_VALUE_USD = "REWARDED_AD_CUM_VALUE_USD";
  static constexpr const char* KEY_AD_CUM_SUM_VALUE_USD = "AD_CUM_SUM_VALUE_USD";
  static constexpr const char* KEY_USER_PROPERTY_JOIN_DATE = "USER_PROPERTY_JOIN_DATE";
  static constexpr const char* KEY_USER_PROPERTY_VERSION = "USER_PROPERTY_VERSION";
  static constexpr const char* KEY_USER_PROPERTY_DEVICE_TYPE = "USER_PROPERTY_DEVICE_TYPE";
  static constexpr const char* KEY_USER_PROPERTY_RETAINEDDAYS = "USER_PROPERTY_RETAINEDDAYS";

  // `analyticsService` takes the user properties the manager's routines set directly.
  AnalyticsManager(int durationSessionTimeout, IMainAppService& appService, Sdk::IAnalyticsService& analyticsService,
                   DeviceFacts deviceFacts = {});
  ~AnalyticsManager();
  AnalyticsManager(const AnalyticsManager&) = delete;
  AnalyticsManager& operator=(const AnalyticsManager&) = delete;

  void AddAgent(std::shared_ptr<IAnalyticsAgent> agent);
  void Start();

  // The manager of the running hub (the first one alive), for the game's modules above the
  // hub's layer; null while there is none.
  static AnalyticsManager* Running() { return running_; }

  // --- Dispatch
  void TrackEvent(std::string_view eventName, bool allAgents);
  void TrackEventWithParameters(std::string_view eventName, const Parameters& parameters, bool allAgents);
  void TrackUAEvent(std::string_view eventName);
  void TrackUAEventWithParameters(std::string_view eventName, const Parameters& parameters);
  void SetUserProperty(std::string_view name, std::string_view value);
  void TrackSceneName(std::string_view sceneName, std::string_view sceneClass);

  // --- Lifecycle events
  void LogTutorialFinished();
  void LogFinishedGameCount();

  // --- Advertising (AnalyticsManagerAds.cpp)
  void LogAdImpression(std::string_view adPlatform, std::string_view adNetwork, std::string_view adUnitName,
                       std::string_view adFormat, std::string_view currency, double revenue);
  void LogAdRevenue(double revenue, std::string_view networkName, std::string_view adUnitId,
                    std::string_view adPlacement);
  void LogBIAdRequestFailed(std::string_view adPlatform, std::string_view adFormat, std::string_view adUnitId,
                            std::string_view errorMessage);
  void LogBIAdImpressionBanner(std::string_view adPlatform, std::string_view adPlacement, std::string_view adUnitId,
                               std::string_view adNetwork, float MAXEstValueUSD);
  void LogBIAdClickBanner(std::string_view adPlatform, std::string_view adPlacement, std::string_view adUnitId,
                          std::string_view adNetwork);
  void LogBIAdValueBanner(std::string_view adPlatform, std::string_view adPlacement, std::string_view adUnitId,
                          std::string_view adNetwork, float estimatedValue, std::string_view currency,
                          int precisionType);
  void LogBIAdImpressionInterstitial(std::string_view adPlatform, std::string_view adPlacement,
                                     std::string_view adUnitId, std::string_view adNetwork, int prevAdNumber,
                                     float MAXEstValueUSD);
  void LogBIAdClickInterstitial(std::string_view adPlatform, std::string_view adPlacement, std::string_view adUnitId,
                                std::string_view adNetwork, int prevAdNumber);
  void LogBIAdValueInterstitial(std::string_view adPlatform, std::string_view adPlacement, std::string_view adUnitId,
                                std::string_view adNetwork, int prevAdNumber, float estimatedValue,
                                std::string_view currency, int precisionType);
  void LogBIAdImpressionRewarded(std::string_view adPlatform, std::string_view adPlacement, std::string_view adUnitId,
                                 std::string_view adNetwork, int prevAdNumber, float MAXEstValueUSD);
  void LogBIAdValueRewarded(std::string_view adPlatform, std::string_view adPlacement, std::string_view adUnitId,
                            std::string_view adNetwork, int prevAdNumber, float estimatedValue,
                            std::string_view currency, int precisionType);

  // The attribution service's callback; may be called from any thread.
  void AdjustAttributionChangedDelegate(const Sdk::Attribution& attribution);

  // --- Read-only
  std::chrono::system_clock::time_point FirstOpenDate() const { return _firstOpenDate; }
  const UserInfo& PlayerInfo() const { return _playerInfo; }
  int BannerAdNumber() const { return _bannerAdViewNumberToday; }
  int InterstitialAdNumber() const { return _interstitialAdViewNumberToday; }
  int RewardedAdNumber() const { return _rewardedAdViewNumberToday; }
  int RetainedDays() const { return _retainedDays; }
  // Counters as read from and kept in the preference store.
  int SessionCount() const { return _sessionCount; }
  int MatchCount() const { return _matchCount; }
  int DayMatchCount() const { return _dayMatchCount; }
  int InterstitialAdViewCount() const { return _interstitialAdViewCount; }
  float BannerCumValueUSD() const { return _bannerCumValueUSD; }
  float InterstitialCumValueUSD() const { return _interstitialCumValueUSD; }
  float RewardedCumValueUSD() const { return _rewardedCumValueUSD; }
  float AdCumSumValueUSD() const { return _adCumSumValueUSD; }

  engine::Event<> OnRequiredUserPropertiesReported;

  // "{day}{month:00}{year}" of a local date: the fifth of March 2024 gives "5032024".
  static std::string DayKey(std::chrono::system_clock::time_point now);
  // "Phone_360_800" or "Tablet_…" for `metrics`.
  static std::string DeviceType(const DisplayMetrics& metrics);

 private:
  // Counters: each setter writes the preference and saves at once, only when the value changes.
  void SetSessionCount(int value);
  void SetMatchCount(int value);
  void SetDayMatchCount(int value);
  void SetInterstitialAdViewCount(int value);
  void SetBannerAdNumber(int value);
  void SetInterstitialAdNumber(int value);
  void SetRewardedAdNumber(int value);
  void SetCumValues(float banner, float interstitial, float rewarded, float total);

  void OnAppPause(bool paused);
  void OnDateChanged();
  void SaveBackgroundStartTime();
  void CheckToUpdateNewDateData();
  void ReadFirstOpenDate();
  void CheckRetention();
  void LogSession();
  void StartUserPropertyReport();
  void CheckInterstitialViewCount();
  double DaysSinceFirstOpen() const;

  engine::Coroutine ReportUserProperties();
  engine::Coroutine ReportRetainedDays();
  engine::Coroutine ReportMediasource(std::string network);
  engine::Coroutine WaitForAnalyticsService();
  void Run(engine::Coroutine routine);

  // Shared by the impression, click and value events.
  Parameters AdParameters(std::string_view adPlatform, std::string_view adFormat, std::string_view adUnitId,
                          std::string_view adNetwork, int adNumber) const;
  void SendImpression(std::string_view adPlatform, std::string_view adFormat, std::string_view adPlacement,
                      std::string_view adUnitId, std::string_view adNetwork, int adNumber, float value);
  void SendAdValue(std::string_view adPlatform, std::string_view adFormat, std::string_view adPlacement,
                   std::string_view adUnitId, std::string_view adNetwork, int adNumber, float estimatedValue,
                   std::string_view currency, int precisionType, bool inUsd);
  // The per-day count after an event about an ad whose previous count was `prevAdNumber`.
  static int CountedAdNumber(int current, int prevAdNumber) { return prevAdNumber == current ? current + 1 : current; }

  // Calls `action` on each agent (only UA agents, only the others, or all), in registration order.
  enum class Agents { All, UA, NonUA };
  void ForEachAgent(Agents which, const std::function<void(IAnalyticsAgent&)>& action);

  std::chrono::system_clock::time_point _firstOpenDate;
  int _retainedDays = 0;
  int _durationSessionTimeout = 0;
  int _interstitialAdViewCount = -1;
  int _bannerAdViewNumberToday = -1;
  int _interstitialAdViewNumberToday = -1;
  int _rewardedAdViewNumberToday = -1;
  float _bannerCumValueUSD = -1.0f;
  float _interstitialCumValueUSD = -1.0f;
  float _rewardedCumValueUSD = -1.0f;
  float _adCumSumValueUSD = -1.0f;
  std::vector<std::shared_ptr<IAnalyticsAgent>> _analyticsAgents;
  IMainAppService& _appService;
  Sdk::IAnalyticsService& _analyticsService;
  DeviceFacts _deviceFacts;
  bool _userPropertyRoutineRunning = false;
  UserInfo _playerInfo;
  int _matchCount = -1;
  int _sessionCount = -1;
  int _dayMatchCount = -1;

  std::vector<engine::CoroutineHandle> _routines;
  IMainAppService::Subscription _pauseSubscription = 0;
  IMainAppService::Subscription _dateSubscription = 0;
  IMainAppService::Subscription _quitSubscription = 0;
  // Callbacks handed to the main thread check it, so none runs after the manager has gone.
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
  static inline AnalyticsManager* running_ = nullptr;
};

}  // namespace Plenth::GameOps
