#include "gameops/PlenthApp.h"

#include "engine/log/Log.h"

namespace Plenth::GameOps {

// The services arrive with their layers; until then the hub runs on its own.
void PlenthApp::SetUpServices() {}
void PlenthApp::CleanUpServices() {}
void PlenthApp::InitAnalyticsPlatform() {}
void PlenthApp::InitializeRemoteConfigs() {}
void PlenthApp::CopyAdCountsFromAnalytics() {}
void PlenthApp::AddDefaultRemoteConfig(const std::string& key, nlohmann::json value) {
  if (!_defaultRemoteConfigs.emplace(key, std::move(value)).second) {
    engine::Log::Error("[PlenthApp] The remote config default \"" + key + "\" is already added; the first one stays");
  }
}

void PlenthApp::ShouldApplyFetchedConfigs() { OnRemoteConfigsUpdated.Invoke(); }

}  // namespace Plenth::GameOps
