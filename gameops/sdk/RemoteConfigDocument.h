#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace Plenth::GameOps::Sdk {

// Remote-configuration values by key, each a JSON scalar.
using RemoteConfigValues = std::map<std::string, nlohmann::json>;

// A configuration server's answer read as values: a JSON object whose members are text,
// numbers or booleans. Members of any other kind are left out and named in `skipped`.
// Nothing, with `reason`, when the text is no JSON object.
std::optional<RemoteConfigValues> ParseRemoteConfigDocument(std::string_view text, std::string& reason,
                                                            std::vector<std::string>& skipped);

// What the service keeps in the data folder between runs: the values last fetched (maybe not
// yet activated), when they were fetched, and the active ones.
struct RemoteConfigCache {
  static constexpr int kVersion = 1;

  std::optional<RemoteConfigValues> fetched;
  int64_t fetchTimeMilliseconds = 0;
  std::optional<RemoteConfigValues> active;

  std::string Encode() const;
  // Nothing, with `reason`, for a file that is not one this service wrote.
  static std::optional<RemoteConfigCache> Decode(std::string_view text, std::string& reason);
};

}  // namespace Plenth::GameOps::Sdk
