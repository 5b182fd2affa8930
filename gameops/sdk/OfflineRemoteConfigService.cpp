/*
 * Answers every call on the spot from the defaults, running each completion before the call
 * returns.
 */
#include "gameops/sdk/OfflineRemoteConfigService.h"

namespace Plenth::GameOps::Sdk {

void OfflineRemoteConfigService::SetDefaults(RemoteConfigDefaults defaults, std::function<void()> done) {
  defaults_ = std::move(defaults);
  if (done) done();
}

// Completes with true because the fetch has ended; the failure shows only in lastFetch_, whose
// time stays 0.
void OfflineRemoteConfigService::Fetch(int64_t, std::function<void(bool completed)> done) {
  lastFetch_.status = FetchStatus::Failure;
  lastFetch_.reason = FetchFailureReason::Error;
  if (done) done(true);
}

void OfflineRemoteConfigService::Activate(std::function<void(bool activated)> done) {
  // Nothing is ever fetched, so activating changes nothing.
  if (done) done(false);
}

RemoteConfigValue OfflineRemoteConfigService::GetValue(std::string_view key) const {
  if (auto it = defaults_.find(std::string(key)); it != defaults_.end()) return {it->second, RemoteValueSource::Default};
  return {};
}

}  // namespace Plenth::GameOps::Sdk
