#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "gameops/sdk/RemoteConfigValue.h"

namespace Plenth::GameOps::Sdk {

// Built-in values by key: JSON scalars (bool, integer, floating-point number, text).
using RemoteConfigDefaults = std::map<std::string, nlohmann::json>;

enum class FetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { None, Invalid, Throttled, Error };

const char* FetchStatusName(FetchStatus status);
const char* FetchFailureReasonName(FetchFailureReason reason);

// What the last fetch came to.
struct FetchInfo {
  FetchStatus status = FetchStatus::Pending;
  FetchFailureReason reason = FetchFailureReason::None;
  // When the values now fetched were fetched (Unix milliseconds); 0 when never.
  int64_t fetchTimeMilliseconds = 0;
};

// The remote-configuration service: built-in defaults, fetched values that take effect once
// activated, and values by key. Completions run on the main thread, from the call itself for
// what needs no network and from a later frame for a fetch that does.
class IRemoteConfigService {
 public:
  virtual ~IRemoteConfigService() = default;

  virtual void SetDefaults(RemoteConfigDefaults defaults, std::function<void()> done) = 0;
  // Fetches new values unless those fetched less than `cacheExpirySeconds` ago are still
  // fresh. `done(true)` when the fetch ran its course (see LastFetchInfo for how it went).
  virtual void Fetch(int64_t cacheExpirySeconds, std::function<void(bool completed)> done) = 0;
  // Makes the fetched values the active ones; `done(true)` when that changed anything.
  virtual void Activate(std::function<void(bool activated)> done) = 0;
  // The active value, else the default, else an empty value.
  virtual RemoteConfigValue GetValue(std::string_view key) const = 0;
  virtual FetchInfo LastFetchInfo() const = 0;
};

}  // namespace Plenth::GameOps::Sdk
