#pragma once

#include "gameops/sdk/IRemoteConfigService.h"

namespace Plenth::GameOps::Sdk {

// Remote configuration with no network and no storage: the defaults are all there is, and
// every fetch fails at once.
class OfflineRemoteConfigService : public IRemoteConfigService {
 public:
  void SetDefaults(RemoteConfigDefaults defaults, std::function<void()> done) override;
  void Fetch(int64_t cacheExpirySeconds, std::function<void(bool completed)> done) override;
  void Activate(std::function<void(bool activated)> done) override;
  RemoteConfigValue GetValue(std::string_view key) const override;
  FetchInfo LastFetchInfo() const override { return lastFetch_; }

 private:
  RemoteConfigDefaults defaults_;
  FetchInfo lastFetch_;
};

}  // namespace Plenth::GameOps::Sdk
