#pragma once

#include <nlohmann/json.hpp>

namespace Plenth {

// A plain record that fills itself from one JSON object.
class IFromJson {
 public:
  virtual ~IFromJson() = default;
  virtual void FromJson(const nlohmann::json& jsonDict) = 0;
};

}  // namespace Plenth
