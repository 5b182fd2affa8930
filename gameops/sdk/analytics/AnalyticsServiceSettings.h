#pragma once

#include <filesystem>

#include "gameops/sdk/collector/CollectorSettings.h"

namespace Plenth::GameOps::Sdk {

// What the analytics service needs: the data folder for its event file and queue, and its
// collector ("analytics_collector_url" and the other "analytics_" settings).
struct AnalyticsServiceSettings {
  std::filesystem::path dataFolder;
  CollectorSettings collector;
};

}  // namespace Plenth::GameOps::Sdk
