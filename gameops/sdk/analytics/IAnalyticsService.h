#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "gameops/sdk/analytics/AnalyticsValue.h"

namespace Plenth::GameOps::Sdk {

// The analytics service: events (with or without parameters), the standard screen-view event
// and user properties. Calls made before the service is ready are kept and taken, in order,
// once it is.
class IAnalyticsService {
 public:
  // The standard screen-view event and its parameters.
  static constexpr std::string_view kScreenViewEvent = "screen_view";
  static constexpr std::string_view kScreenNameParameter = "screen_name";
  static constexpr std::string_view kScreenClassParameter = "screen_class";

  virtual ~IAnalyticsService() = default;

  // Brings the service up; `onReady` runs on the main thread once it is (a later frame).
  virtual void Initialize(std::function<void()> onReady) = 0;
  virtual bool IsReady() const = 0;

  virtual void LogEvent(std::string_view name) = 0;
  virtual void LogEvent(std::string_view name, const AnalyticsParameters& parameters) = 0;
  virtual void LogScreenView(std::string_view screenName, std::string_view screenClass) = 0;
  virtual void SetUserProperty(std::string_view name, std::string_view value) = 0;

  // Once per frame: keeps the queue on disk and sends what is due.
  virtual void Poll() = 0;
  // Writes anything not yet on disk (at quit).
  virtual void Flush() = 0;
};

}  // namespace Plenth::GameOps::Sdk
