#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace Plenth::GameOps::Sdk {

// Where a remote-configuration value came from.
enum class RemoteValueSource { Static, Default, Remote };

// One remote-configuration value as the service holds it: a JSON scalar (or nothing, for a
// key with neither a default nor a fetched value), read through the service's conversions.
class RemoteConfigValue {
 public:
  RemoteConfigValue() = default;
  RemoteConfigValue(nlohmann::json value, RemoteValueSource source) : value_(std::move(value)), source_(source) {}

  // true, a non-zero number, or the text "true"/"1"/"yes"/"on" in any letter case.
  bool BooleanValue() const;
  // A number, or text that is one in full ("2.5"); otherwise 0.
  double DoubleValue() const;
  // An integer, a number cut towards zero within range, or text that is an integer; otherwise 0.
  int64_t LongValue() const;
  // Text as it is; numbers and booleans as JSON writes them; empty for nothing.
  std::string StringValue() const;

  RemoteValueSource Source() const { return source_; }
  const nlohmann::json& Raw() const { return value_; }

 private:
  nlohmann::json value_;
  RemoteValueSource source_ = RemoteValueSource::Static;
};

}  // namespace Plenth::GameOps::Sdk
