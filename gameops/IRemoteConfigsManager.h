#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "gameops/IConfigValue.h"

namespace Plenth::GameOps {

// Built-in remote-configuration values by key; each a bool, integer, number or text.
using DefaultConfigs = std::map<std::string, nlohmann::json>;

// Remote configuration as the services and the bridge see it.
class IRemoteConfigsManager {
 public:
  virtual ~IRemoteConfigsManager() = default;

  // The defaults are registered and the manager is usable.
  virtual bool IsInitialized() const = 0;
  // Unix seconds (UTC) of the last successful fetch of this run; 0 before.
  virtual int64_t LastSuccessfulFetchTimeStamp() const = 0;
  virtual bool IsFirstFetchCompleted() const = 0;
  virtual bool IsFirstFetchSuccessful() const = 0;
  // Applies the values an earlier run fetched, once, when there are any and the platform is ready.
  virtual void CheckApplyLastFetchedConfigs() = 0;
  virtual void Initialize(const DefaultConfigs& defaultConfigs) = 0;
  // Starts the fetch loop; call once.
  virtual void Run() = 0;
  // Never null: a key with no value reads as empty.
  virtual std::unique_ptr<IConfigValue> GetValue(std::string_view key) const = 0;
};

}  // namespace Plenth::GameOps
