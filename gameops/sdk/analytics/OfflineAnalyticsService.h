#pragma once

#include "gameops/sdk/analytics/AnalyticsService.h"

namespace Plenth::GameOps::Sdk {

// The analytics service with no network at all: events go only to "analytics-events.jsonl"
// (and the event stream), whatever collector the settings name.
class OfflineAnalyticsService : public AnalyticsService {
 public:
  explicit OfflineAnalyticsService(AnalyticsServiceSettings settings) : AnalyticsService(std::move(settings), true) {}
};

}  // namespace Plenth::GameOps::Sdk
