/*
 * Passes events, user properties and screen names to the analytics service, holding them back
 * until it is ready. The constructor starts a routine that polls readiness once a frame, then
 * empties the queues: events first, then user properties, then screens. Ready() also requires that
 * routine to have woken, so a call made between the service becoming ready and the flush still
 * joins its queue and cannot overtake older entries.
 */
#include "gameops/Analytics/FirebaseAnalyticsAgent.h"

#include <type_traits>
#include <utility>
#include <variant>

namespace Plenth::GameOps {
namespace {

// The first `count` characters (code points) of UTF-8 `text`, never splitting one.
std::string FirstCharacters(const std::string& text, std::size_t count) {
  std::size_t end = 0;
  for (std::size_t seen = 0; end < text.size() && seen < count; ++seen) {
    // Steps over the lead byte; the inner loop then takes its continuation bytes (10xxxxxx). The
    // two bytes C3 A9 thus count as one character and move end by 2.
    ++end;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
  }
  return text.substr(0, end);
}

Sdk::AnalyticsValue ToServiceValue(const ParameterValue& value) {
  return std::visit(
      [&value](const auto& v) -> Sdk::AnalyticsValue {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
          return static_cast<double>(v);
        } else if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
          return static_cast<int64_t>(v);
        } else {
          // bool is an integral type in C++, so the branch above excludes it by name; it arrives
          // here and goes out as "True" or "False", not as 1 or 0.
          return FirstCharacters(ParameterText(value), FirebaseAnalyticsAgent::MAX_TEXT_PARAMETER_LENGTH);
        }
      },
      value);
}

}  // namespace

FirebaseAnalyticsAgent::FirebaseAnalyticsAgent(IMainAppService& appService, Sdk::IAnalyticsService& analytics)
    : _appService(appService), _analytics(analytics) {
  _readinessRoutine = _appService.StartRoutine(WaitForReadiness());
}

FirebaseAnalyticsAgent::~FirebaseAnalyticsAgent() {
  // The routine works on this object's members, so it must not outlive it. Once _waiting is false
  // it has passed its waiting loop and needs no stopping.
  if (_waiting) _appService.StopRoutine(_readinessRoutine);
}

Sdk::AnalyticsParameters FirebaseAnalyticsAgent::ToServiceParameters(const Parameters& parameters) {
  Sdk::AnalyticsParameters converted;
  converted.reserve(parameters.size());
  for (const auto& [name, value] : parameters) converted.emplace_back(name, ToServiceValue(value));
  return converted;
}

engine::Coroutine FirebaseAnalyticsAgent::WaitForReadiness() {
  while (!_appService.IsFirebaseReady()) co_await engine::NextFrame{};
  // Cleared before the flush: from here on Ready() can be true and new calls go straight to the
  // service.
  _waiting = false;
  // exchange leaves the member empty and hands the loop a vector of its own, so nothing can be
  // appended to it during the iteration.
  for (const EventData& event : std::exchange(_pendingEvents, {})) Send(event);
  for (const UserProperty& property : std::exchange(_pendingUserProperties, {})) {
    _analytics.SetUserProperty(property.Name, property.Value);
  }
  for (const SceneData& scene : std::exchange(_pendingSceneNames, {})) _analytics.LogScreenView(scene.Name, scene.Class);
}

void FirebaseAnalyticsAgent::Send(const EventData& event) {
  // An event logged with an empty parameter list still takes this branch; only one logged without
  // a list takes the other.
  if (event.Parameters) {
    _analytics.LogEvent(event.EventName, ToServiceParameters(*event.Parameters));
  } else {
    _analytics.LogEvent(event.EventName);
  }
}

void FirebaseAnalyticsAgent::LogEvent(std::string_view eventName) {
  // The name is copied because a queued event can outlive the text the caller's view points to.
  EventData event{std::string(eventName), std::nullopt};
  if (Ready()) {
    Send(event);
  } else {
    _pendingEvents.push_back(std::move(event));
  }
}

void FirebaseAnalyticsAgent::LogEventWithParameters(std::string_view eventName, const Parameters& parameters) {
  EventData event{std::string(eventName), parameters};
  if (Ready()) {
    Send(event);
  } else {
    _pendingEvents.push_back(std::move(event));
  }
}

void FirebaseAnalyticsAgent::SetUserProperty(std::string_view name, std::string_view value) {
  if (Ready()) {
    _analytics.SetUserProperty(name, value);
  } else {
    _pendingUserProperties.push_back({std::string(name), std::string(value)});
  }
}

void FirebaseAnalyticsAgent::LogSceneName(std::string_view sceneName, std::string_view sceneClass) {
  if (Ready()) {
    _analytics.LogScreenView(sceneName, sceneClass);
  } else {
    _pendingSceneNames.push_back({std::string(sceneName), std::string(sceneClass)});
  }
}

// Going through LogEvent means this event waits in the queue like the others.
void FirebaseAnalyticsAgent::LogLoyalUser() { LogEvent(EVENT_LOYAL_USERS); }

}  // namespace Plenth::GameOps
