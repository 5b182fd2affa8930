#include "gameops/PlenthApp.h"

namespace Plenth::GameOps {

// The services arrive with their layers; until then the hub runs on its own.
void PlenthApp::SetUpServices() {}
void PlenthApp::CleanUpServices() {}
void PlenthApp::InitAnalyticsPlatform() {}
void PlenthApp::InitializeRemoteConfigs() {}
void PlenthApp::CopyAdCountsFromAnalytics() {}
void PlenthApp::ShouldApplyFetchedConfigs() { OnRemoteConfigsUpdated.Invoke(); }

}  // namespace Plenth::GameOps
