#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "gameops/AppConfigs.h"
#include "gameops/sdk/analytics/IAnalyticsService.h"
#include "gameops/sdk/attribution/IAttributionService.h"
#include "gameops/sdk/collector/CollectorSettings.h"

namespace Plenth::GameOps {

// The collector "app_configs" names under "Analytics"/`urlKey`, with the batch size and queue
// cap of "analytics_batch_size" and "analytics_queue_cap" (the defaults where unset).
Sdk::CollectorSettings CollectorSettingsFrom(const AppConfigs& configs, const std::string& urlKey);

// The analytics service "app_configs" asks for: the real one sending to
// "Analytics"/"analytics_collector_url", or the offline one when no collector is set. Both keep
// their event file in `dataFolder`.
std::unique_ptr<Sdk::IAnalyticsService> CreateAnalyticsService(const AppConfigs& configs,
                                                               const std::filesystem::path& dataFolder);
// The same for attribution ("attribution_collector_url"), with the app token
// "Adjust"/"android_app_token" and the events of "event_names" and "android_event_tokens".
std::unique_ptr<Sdk::IAttributionService> CreateAttributionService(const AppConfigs& configs,
                                                                   const std::filesystem::path& dataFolder);

// A ";"-separated list, entries trimmed, empty entries left out.
std::vector<std::string> SplitConfigList(const std::string& list);

}  // namespace Plenth::GameOps
