#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Plenth::GameOps {

// One value of the packaged app configuration: the raw text after the "=", read as the type
// asked for. A text that does not read as that type gives nothing.
struct ConfigValue {
  std::string StringValue;

  ConfigValue() = default;
  explicit ConfigValue(std::string raw) : StringValue(std::move(raw)) {}

  // "true" or "false" in any letter case, with white space around allowed.
  std::optional<bool> BooleanValue() const;
  // A number with a point as the decimal separator ("0.5", "-2", "1e3"), white space around allowed.
  std::optional<double> DoubleValue() const;
  // A signed 64-bit integer, white space around allowed.
  std::optional<int64_t> LongValue() const;
  // A signed 32-bit integer; a number beyond that range gives nothing rather than wrapping.
  std::optional<int32_t> IntValue() const;
};

}  // namespace Plenth::GameOps
