#pragma once

#include <nlohmann/json.hpp>

namespace Plenth {

// A plain record that writes itself as one JSON value.
class IToJson {
 public:
  virtual ~IToJson() = default;
  virtual nlohmann::json ToJson() const = 0;
};

}  // namespace Plenth
