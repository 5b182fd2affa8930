#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/coroutine/Coroutine.h"
#include "gameops/Analytics/UAAnalyticsAgent.h"
#include "gameops/IMainAppService.h"
#include "gameops/sdk/attribution/IAttributionService.h"

namespace Plenth::GameOps {

// Feeds the attribution service. Only events whose name has a token are sent; the others are
// dropped. Events that arrive before the service is ready wait, without their parameters, and
// go out in order once it is.
class AdjustAnalyticsAgent : public UAAnalyticsAgent {
 public:
  static constexpr const char* AD_REVENUE_SOURCE = "ironsource_sdk";
  static constexpr const char* AD_REVENUE_CURRENCY = "USD";

  // Pairs eventNames[i] with eventTokens[i]; lists of different lengths are paired as far as
  // both go, with one error line. `attribution` is the service the events go to.
  AdjustAnalyticsAgent(std::string_view adjustAppToken, const std::vector<std::string>& eventNames,
                       const std::vector<std::string>& eventTokens, IMainAppService& appService,
                       Sdk::IAttributionService& attribution);
  ~AdjustAnalyticsAgent() override;
  AdjustAnalyticsAgent(const AdjustAnalyticsAgent&) = delete;
  AdjustAnalyticsAgent& operator=(const AdjustAnalyticsAgent&) = delete;

  void LogSceneName(std::string_view, std::string_view) override {}
  void SetUserProperty(std::string_view, std::string_view) override {}
  void LogEvent(std::string_view eventName) override;
  void LogEventWithParameters(std::string_view eventName, const Parameters& parameters) override;
  void LogAdRevenue(double revenue, std::string_view networkName, std::string_view adUnitId,
                    std::string_view adPlacement) override;

  // Events waiting for the service, for tests.
  std::size_t PendingCount() const { return _pendingEvents.size(); }

 private:
  engine::Coroutine WaitForReadiness();
  const std::string* TokenOf(std::string_view eventName) const;

  std::unordered_map<std::string, std::string> _eventTokens;
  std::vector<std::string> _pendingEvents;  // tokens, in order
  IMainAppService& _appService;
  Sdk::IAttributionService& _attribution;
  engine::CoroutineHandle _readinessRoutine;
  bool _waiting = true;
};

}  // namespace Plenth::GameOps
