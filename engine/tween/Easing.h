#pragma once

#include <optional>
#include <string_view>

namespace engine {

// The Penner easing equations by name; a tween maps its linear progress 0…1 through one.
enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InElastic, OutElastic, InOutElastic,
  InBack, OutBack, InOutBack,
  InBounce, OutBounce, InOutBounce,
};

// "in-quad", "out-cubic", "in-out-sine", "linear", "InQuad", "easeOutBack"…; empty when unknown.
std::optional<Ease> ParseEase(std::string_view name);
// The lower-case hyphenated name ("in-out-sine").
std::string_view EaseName(Ease ease);

// The equations in the cocos2d-x form, constants included; `t` is the progress 0…1.
namespace Easing {

inline constexpr float kBackOvershoot = 1.70158f;
inline constexpr float kBackInOutOvershoot = 1.70158f * 1.525f;
inline constexpr float kElasticPeriod = 0.3f;

float Linear(float t);
float SineIn(float t);
float SineOut(float t);
float SineInOut(float t);
float QuadIn(float t);
float QuadOut(float t);
float QuadInOut(float t);
float CubicIn(float t);
float CubicOut(float t);
float CubicInOut(float t);
float QuartIn(float t);
float QuartOut(float t);
float QuartInOut(float t);
float QuintIn(float t);
float QuintOut(float t);
float QuintInOut(float t);
// 0 at t = 0, else 2^(10(t − 1)) − 0.001 (so 0.999 at t = 1).
float ExpoIn(float t);
float ExpoOut(float t);
float ExpoInOut(float t);
float CircIn(float t);
float CircOut(float t);
float CircInOut(float t);
// A period of 0 means the default: 0.3, and 0.45 for in-out.
float ElasticIn(float t, float period = kElasticPeriod);
float ElasticOut(float t, float period = kElasticPeriod);
float ElasticInOut(float t, float period = 0.0f);
float BackIn(float t);
float BackOut(float t);
float BackInOut(float t);
float BounceIn(float t);
float BounceOut(float t);
float BounceInOut(float t);
// The cubic Bézier over the y values p[1], p[3], p[5], p[7] of 8 parameters; t itself without them.
float CustomBezier(float t, const float* params, int count);

// Evaluates `ease` at `t`; `elasticPeriod` 0 picks each elastic equation's default.
float Evaluate(Ease ease, float t, float elasticPeriod = 0.0f);

}  // namespace Easing
}  // namespace engine
