/*
 * Picks the remote-configuration service by whether there is a data folder, and fills the HTTP
 * one's settings from the app configuration, leaving its own defaults where a key gives nothing
 * usable.
 */
#include "gameops/RemoteConfigServiceFactory.h"

#include <algorithm>

#include "gameops/sdk/HttpRemoteConfigService.h"
#include "gameops/sdk/OfflineRemoteConfigService.h"

namespace Plenth::GameOps {

std::unique_ptr<Sdk::IRemoteConfigService> CreateRemoteConfigService(const AppConfigs& configs,
                                                                     const std::filesystem::path& dataFolder) {
  if (dataFolder.empty()) return std::make_unique<Sdk::OfflineRemoteConfigService>();
  constexpr const char* kSection = "RemoteConfigs";
  Sdk::HttpRemoteConfigService::Settings settings;
  settings.cacheFile = dataFolder / Sdk::HttpRemoteConfigService::kCacheFileName;
  if (configs.HasSection(kSection)) {
    settings.url = configs.GetString("remote_config_url", kSection).value_or("");
    // Zero, negative or missing seconds leave both timeouts at the service's defaults.
    if (const auto seconds = configs.GetInt("remote_config_timeout_seconds", kSection); seconds && *seconds > 0) {
      settings.totalTimeoutMs = static_cast<long>(*seconds) * 1000;
      // Connecting may not be allowed longer than the whole request. With 5 seconds configured the
      // total is 5000 ms, so a connect limit of 8000 would drop to 5000 while one of 2000 would
      // stay.
      settings.connectTimeoutMs = std::min(settings.connectTimeoutMs, settings.totalTimeoutMs);
    }
  }
  return std::make_unique<Sdk::HttpRemoteConfigService>(std::move(settings));
}

}  // namespace Plenth::GameOps
