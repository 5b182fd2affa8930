#include "engine/log/Log.h"
#include "gameops/PlenthApp.h"

namespace Plenth::GameOps {

// Until the analytics layers are in, the platform reports ready at the next frame.
void PlenthApp::SetUpAnalytics() {}
void PlenthApp::StartAttribution() {
  engine::Log::Info("[Adjust] Environment: Production");
  _isAdjustReady = true;
}
void PlenthApp::InitAnalyticsPlatform() {
  RunOnMainThread([this] {
    engine::Log::Info("[PlenthApp] Firebase is ready!");
    OnFirebaseReady();
  });
}
void PlenthApp::CopyAdCountsFromAnalytics() {}
void PlenthApp::CleanUpAnalytics() {}

}  // namespace Plenth::GameOps
