#pragma once

#include <optional>
#include <vector>

#include "framework/Common/Utils/TweenType.h"

namespace Plenth::Common::Utils {

// Easing by TweenType over the engine's equations.
class TweenFunc {
 public:
  // The eased value of `time` (0…1). Elastic types take their period from easingParam[0]
  // (0.3 without parameters); CUSTOM_EASING evaluates the Bézier of the 8 parameters; a type
  // outside the table eases sine in-out.
  static float tweenTo(float time, TweenType type, const std::optional<std::vector<float>>& easingParam);
};

}  // namespace Plenth::Common::Utils
