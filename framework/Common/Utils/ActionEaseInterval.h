#pragma once

#include <optional>
#include <vector>

#include "framework/Common/Utils/TweenType.h"

namespace Plenth::Common::Utils {

// A step timer that turns elapsed time into eased progress 0…1 over `duration` seconds.
// The first step after construction or Reset only starts the clock.
class ActionEaseInterval {
 public:
  ActionEaseInterval() = default;
  ActionEaseInterval(float duration, TweenType tweenType, std::optional<std::vector<float>> easingParam = std::nullopt);

  // Back to the first tick, nothing elapsed.
  void Reset();
  // Advances by `dt` seconds (ignored on the first tick) and returns the eased progress.
  float Step(float dt);
  // True once the elapsed time reaches the duration.
  bool IsFinished() const { return _elapsed >= duration; }

  float duration = 0.0f;
  TweenType tweenType = TweenType::Linear;
  std::optional<std::vector<float>> easingParam;
  float _elapsed = 0.0f;
  bool _firstTick = true;
};

}  // namespace Plenth::Common::Utils
