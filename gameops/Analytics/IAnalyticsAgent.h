#pragma once

#include <string_view>

#include "gameops/Analytics/AnalyticsParameters.h"

namespace Plenth::GameOps {

// One analytics back end as the analytics manager fans calls out to it. UA agents (user
// acquisition: the attribution agent) and the others are reached by different calls.
class IAnalyticsAgent {
 public:
  virtual ~IAnalyticsAgent() = default;

  virtual bool IsUAAgent() const = 0;
  virtual void LogSceneName(std::string_view sceneName, std::string_view sceneClass) = 0;
  virtual void SetUserProperty(std::string_view name, std::string_view value) = 0;
  virtual void LogEvent(std::string_view eventName) = 0;
  virtual void LogEventWithParameters(std::string_view eventName, const Parameters& parameters) = 0;
  virtual void LogAdRevenue(double revenue, std::string_view networkName, std::string_view adUnitId,
                            std::string_view adPlacement) = 0;
  virtual void LogLoyalUser() = 0;
  virtual void LogShowBannerAd() = 0;
  virtual void LogShowInterstitialAd() = 0;
  virtual void LogBannerAdClicked(std::string_view adUnitId, std::string_view adNetwork) = 0;
  virtual void LogInterstitialAdClicked(std::string_view adUnitId, std::string_view adNetwork) = 0;
  virtual void LogCompleteRewardedAd(std::string_view adUnitId, std::string_view adNetwork) = 0;
};

}  // namespace Plenth::GameOps
