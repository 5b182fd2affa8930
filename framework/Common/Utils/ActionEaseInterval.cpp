#include "framework/Common/Utils/ActionEaseInterval.h"

#include <algorithm>
#include <utility>

#include "engine/math/Mathf.h"
#include "framework/Common/Utils/TweenFunc.h"

namespace Plenth::Common::Utils {

ActionEaseInterval::ActionEaseInterval(float duration_, TweenType tweenType_, std::optional<std::vector<float>> easingParam_)
    : duration(duration_), tweenType(tweenType_), easingParam(std::move(easingParam_)) {}

void ActionEaseInterval::Reset() {
  _firstTick = true;
  _elapsed = 0.0f;
}

float ActionEaseInterval::Step(float dt) {
  if (_firstTick) {
    _firstTick = false;
    _elapsed = 0.0f;
  } else {
    _elapsed += dt;
  }
  // A zero duration divides by the smallest positive float, so any time past the first tick is the end.
  float t = _elapsed / std::max(duration, engine::Mathf::Epsilon);
  t = std::min(t, 1.0f);
  if (t <= 0.0f) t = 0.0f;
  return TweenFunc::tweenTo(t, tweenType, easingParam);
}

}  // namespace Plenth::Common::Utils
