#pragma once

#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

namespace Scarrow {

// True for a JSON integer that fits an int32; a larger one is as wrong as text would be, so it
// never wraps into another number.
inline bool IsInt32(const nlohmann::json& value) {
  if (value.is_number_unsigned()) {
    return value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max());
  }
  if (!value.is_number_integer()) return false;
  const auto number = value.get<std::int64_t>();
  return number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max();
}

}  // namespace Scarrow
