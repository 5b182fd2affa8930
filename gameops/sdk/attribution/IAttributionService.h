#pragma once

#include <functional>
#include <string_view>

#include "gameops/sdk/analytics/AnalyticsValue.h"
#include "gameops/sdk/attribution/Attribution.h"

namespace Plenth::GameOps::Sdk {

// The attribution service: events by their token with callback parameters, ad revenue, and
// the attribution it works out for this install.
class IAttributionService {
 public:
  using AttributionChanged = std::function<void(const Attribution&)>;

  virtual ~IAttributionService() = default;

  // Starts the service; it is ready when this returns. `onAttribution` may be called from any
  // thread.
  virtual void Start(AttributionChanged onAttribution) = 0;
  virtual bool IsReady() const = 0;

  virtual void TrackEvent(std::string_view eventToken, const CallbackParameters& callbackParameters) = 0;
  virtual void TrackAdRevenue(const AdRevenue& revenue) = 0;

  // Once per frame: keeps the queue on disk and sends what is due.
  virtual void Poll() = 0;
  // Writes anything not yet on disk (at quit).
  virtual void Flush() = 0;
};

}  // namespace Plenth::GameOps::Sdk
