/*
 * Forwards events and user properties to the hub's analytics manager. Events are dropped when
 * there is no hub or manager; only user properties are held back until the service is ready.
 */
#include <string>

#include "game/Wextor/WextorBridge.h"
#include "gameops/Analytics/AnalyticsManager.h"

namespace Scarrow {

void WextorBridge::TrackEventNoParam(std::string_view eventName) {
  auto* analytics = plenthApp ? plenthApp->AnalyticsManager_() : nullptr;
  if (analytics != nullptr) analytics->TrackEvent(eventName, true);
}

void WextorBridge::TrackEventWithParameters(std::string_view eventName,
                                            const Plenth::GameOps::Parameters& parameters) {
  auto* analytics = plenthApp ? plenthApp->AnalyticsManager_() : nullptr;
  if (analytics != nullptr) analytics->TrackEventWithParameters(eventName, parameters, true);
}

// Before the analytics service is ready only the last property asked for waits for it.
void WextorBridge::SetUserProperty(std::string_view name, std::string_view value) {
  Plenth::GameOps::PlenthApp* hub = plenthApp.Get();
  if (hub == nullptr) return;
  if (hub->IsFirebaseReady()) {
    if (auto* analytics = hub->AnalyticsManager_()) analytics->SetUserProperty(name, value);
    return;
  }
  engine::Ref<Plenth::GameOps::PlenthApp> hubRef = hub;
  // The callback may run long after this call returns, so it owns copies of both strings, whose
  // views could dangle by then. It holds a checked hub reference and not the bridge itself.
  hub->WaitToFirebaseInit([hubRef, name = std::string(name), value = std::string(value)] {
    if (!hubRef) return;
    if (auto* analytics = hubRef->AnalyticsManager_()) analytics->SetUserProperty(name, value);
  });
}

}  // namespace Scarrow
