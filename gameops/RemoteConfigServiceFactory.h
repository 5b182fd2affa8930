#pragma once

#include <filesystem>
#include <memory>

#include "gameops/AppConfigs.h"
#include "gameops/sdk/IRemoteConfigService.h"

namespace Plenth::GameOps {

// The remote-configuration service "app_configs" asks for: over HTTP from
// "RemoteConfigs"/"remote_config_url" with its cache in `dataFolder` (with no URL, the defaults
// and that cache only), or the offline one when there is no data folder to keep it in.
std::unique_ptr<Sdk::IRemoteConfigService> CreateRemoteConfigService(const AppConfigs& configs,
                                                                     const std::filesystem::path& dataFolder);

}  // namespace Plenth::GameOps
