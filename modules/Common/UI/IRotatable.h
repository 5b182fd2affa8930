#pragma once

#include "engine/math/Vector3.h"

namespace Ossel {

// Something that turns on request: about z, or by Euler angles (degrees).
class IRotatable {
 public:
  virtual ~IRotatable() = default;
  virtual void Rotate(float degrees) = 0;
  virtual void Rotate(engine::Vector3 eulerAngles) = 0;
};

}  // namespace Ossel
