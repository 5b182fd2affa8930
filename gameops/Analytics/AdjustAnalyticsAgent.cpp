/*
 * Turns event names into attribution tokens and sends them to the attribution service. A routine
 * started by the constructor waits for readiness; until it has run, tokens collect in
 * _pendingEvents, and afterwards events go out directly.
 */
#include "gameops/Analytics/AdjustAnalyticsAgent.h"

#include <algorithm>

#include "engine/log/Log.h"

namespace Plenth::GameOps {

AdjustAnalyticsAgent::AdjustAnalyticsAgent(std::string_view, const std::vector<std::string>& eventNames,
                                           const std::vector<std::string>& eventTokens, IMainAppService& appService,
                                           Sdk::IAttributionService& attribution)
    : _appService(appService), _attribution(attribution) {
  if (eventNames.size() != eventTokens.size()) {
    engine::Log::Error("[Adjust] " + std::to_string(eventNames.size()) + " event names but " +
                       std::to_string(eventTokens.size()) + " event tokens; only the first " +
                       std::to_string(std::min(eventNames.size(), eventTokens.size())) + " are paired");
  }
  // With 3 names and 2 tokens the third name gets no token, so its events are dropped. A name
  // listed twice keeps its last token.
  for (std::size_t i = 0; i < std::min(eventNames.size(), eventTokens.size()); ++i) {
    _eventTokens[eventNames[i]] = eventTokens[i];
  }
  _readinessRoutine = _appService.StartRoutine(WaitForReadiness());
}

AdjustAnalyticsAgent::~AdjustAnalyticsAgent() {
  // The routine uses this object's members, so it must not outlive it; once the wait is over there
  // is nothing to stop.
  if (_waiting) _appService.StopRoutine(_readinessRoutine);
}

engine::Coroutine AdjustAnalyticsAgent::WaitForReadiness() {
  while (!_appService.IsAdjustReady()) co_await engine::NextFrame{};
  _waiting = false;
  // The queue is moved to a local list, so the loop does not depend on a member that could change
  // while sending.
  std::vector<std::string> pending = std::move(_pendingEvents);
  _pendingEvents.clear();
  for (const std::string& token : pending) _attribution.TrackEvent(token, {});
}

const std::string* AdjustAnalyticsAgent::TokenOf(std::string_view eventName) const {
  const auto found = _eventTokens.find(std::string(eventName));
  return found == _eventTokens.end() ? nullptr : &found->second;
}

void AdjustAnalyticsAgent::LogEvent(std::string_view eventName) { LogEventWithParameters(eventName, {}); }

void AdjustAnalyticsAgent::LogEventWithParameters(std::string_view eventName, const Parameters& parameters) {
  const std::string* token = TokenOf(eventName);
  if (token == nullptr) return;
  // Testing _waiting as well keeps the order: if the service becomes ready before the routine has
  // resumed, a new event still queues behind the older ones.
  if (_waiting || !_appService.IsAdjustReady()) {
    _pendingEvents.push_back(*token);
    return;
  }
  Sdk::CallbackParameters callbackParameters;
  for (const auto& [name, value] : parameters) callbackParameters.emplace_back(name, ParameterText(value));
  _attribution.TrackEvent(*token, callbackParameters);
}

// Revenue needs no token and does not pass through the queue.
void AdjustAnalyticsAgent::LogAdRevenue(double revenue, std::string_view networkName, std::string_view adUnitId,
                                        std::string_view adPlacement) {
  _attribution.TrackAdRevenue({AD_REVENUE_SOURCE, revenue, AD_REVENUE_CURRENCY, std::string(networkName),
                               std::string(adUnitId), std::string(adPlacement)});
}

}  // namespace Plenth::GameOps
