#pragma once

#include <cstdint>
#include <string>

namespace Plenth::GameOps {

// One remote-configuration value, read as the type the caller needs.
class IConfigValue {
 public:
  virtual ~IConfigValue() = default;
  virtual bool BooleanValue() const = 0;
  virtual double DoubleValue() const = 0;
  virtual int64_t LongValue() const = 0;
  virtual std::string StringValue() const = 0;
};

}  // namespace Plenth::GameOps
