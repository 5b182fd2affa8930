#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "gameops/sdk/collector/CollectorSettings.h"

namespace Plenth::GameOps::Sdk {

// What the attribution service needs: the data folder, its collector
// ("attribution_collector_url" …), the app token and the table of event names and tokens.
// Tokens are kept in memory only: files and logs name events by their name.
struct AttributionServiceSettings {
  std::filesystem::path dataFolder;
  CollectorSettings collector;
  std::string appToken;
  // (event name, event token), as "event_names" and "android_event_tokens" pair them.
  std::vector<std::pair<std::string, std::string>> eventTokens;
};

}  // namespace Plenth::GameOps::Sdk
