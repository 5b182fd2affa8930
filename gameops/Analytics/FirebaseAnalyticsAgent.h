#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/coroutine/Coroutine.h"
#include "gameops/Analytics/IAnalyticsAgent.h"
#include "gameops/IMainAppService.h"
#include "gameops/sdk/analytics/IAnalyticsService.h"

namespace Plenth::GameOps {

// Feeds the analytics service. Events, user properties and screen names that arrive before the
// service is ready wait in their own queues and go out, each queue in order, once it is.
class FirebaseAnalyticsAgent : public IAnalyticsAgent {
 public:
  static constexpr const char* EVENT_LOYAL_USERS = "LoyalUsers";
  // Text parameters are cut to this many characters.
  static constexpr std::size_t MAX_TEXT_PARAMETER_LENGTH = 100;

  struct EventData {
    std::string EventName;
    std::optional<Plenth::GameOps::Parameters> Parameters;
  };
  struct UserProperty {
    std::string Name;
    std::string Value;
  };
  struct SceneData {
    std::string Name;
    std::string Class;
  };

  FirebaseAnalyticsAgent(IMainAppService& appService, Sdk::IAnalyticsService& analytics);
  ~FirebaseAnalyticsAgent() override;
  FirebaseAnalyticsAgent(const FirebaseAnalyticsAgent&) = delete;
  FirebaseAnalyticsAgent& operator=(const FirebaseAnalyticsAgent&) = delete;

  bool IsUAAgent() const override { return false; }
  void LogSceneName(std::string_view sceneName, std::string_view sceneClass) override;
  void SetUserProperty(std::string_view name, std::string_view value) override;
  void LogEvent(std::string_view eventName) override;
  void LogEventWithParameters(std::string_view eventName, const Parameters& parameters) override;
  void LogAdRevenue(double, std::string_view, std::string_view, std::string_view) override {}
  void LogLoyalUser() override;
  void LogShowBannerAd() override {}
  void LogShowInterstitialAd() override {}
  void LogBannerAdClicked(std::string_view, std::string_view) override {}
  void LogInterstitialAdClicked(std::string_view, std::string_view) override {}
  void LogCompleteRewardedAd(std::string_view, std::string_view) override {}

  // The parameters as the analytics service takes them: integers as 64-bit integers, floats as
  // doubles, anything else as its text cut to MAX_TEXT_PARAMETER_LENGTH characters.
  static Sdk::AnalyticsParameters ToServiceParameters(const Parameters& parameters);

 private:
  engine::Coroutine WaitForReadiness();
  bool Ready() const { return !_waiting && _appService.IsFirebaseReady(); }
  void Send(const EventData& event);

  std::vector<EventData> _pendingEvents;
  std::vector<UserProperty> _pendingUserProperties;
  std::vector<SceneData> _pendingSceneNames;
  IMainAppService& _appService;
  Sdk::IAnalyticsService& _analytics;
  engine::CoroutineHandle _readinessRoutine;
  bool _waiting = true;
};

}  // namespace Plenth::GameOps
