/*
 * Turns a progress value into an eased one with plain formulas, and translates between ease names
 * and Ease values through one table. ParseEase and EaseName both scan that table, while Evaluate
 * picks the formula for an Ease. No state is kept, so calls may come in any order. The formulas do
 * not clamp t, so callers keep it within 0…1; CircIn at 1.1, for example, takes the root of a
 * negative number and yields NaN.
 */
#include "engine/tween/Easing.h"

#include <array>
#include <cctype>
#include <cmath>
#include <string>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

struct NamedEase {
  Ease ease;
  std::string_view name;
};

// One entry for each Ease value: linear plus ten families of three, 31 in all. A new ease needs a
// row here, a larger array size and a case in Evaluate. A size larger than the number of rows
// would leave blank entries that carry Ease::Linear.
constexpr std::array<NamedEase, 31> kNames{{
    {Ease::Linear, "linear"},
    {Ease::InSine, "in-sine"}, {Ease::OutSine, "out-sine"}, {Ease::InOutSine, "in-out-sine"},
    {Ease::InQuad, "in-quad"}, {Ease::OutQuad, "out-quad"}, {Ease::InOutQuad, "in-out-quad"},
    {Ease::InCubic, "in-cubic"}, {Ease::OutCubic, "out-cubic"}, {Ease::InOutCubic, "in-out-cubic"},
    {Ease::InQuart, "in-quart"}, {Ease::OutQuart, "out-quart"}, {Ease::InOutQuart, "in-out-quart"},
    {Ease::InQuint, "in-quint"}, {Ease::OutQuint, "out-quint"}, {Ease::InOutQuint, "in-out-quint"},
    {Ease::InExpo, "in-expo"}, {Ease::OutExpo, "out-expo"}, {Ease::InOutExpo, "in-out-expo"},
    {Ease::InCirc, "in-circ"}, {Ease::OutCirc, "out-circ"}, {Ease::InOutCirc, "in-out-circ"},
    {Ease::InElastic, "in-elastic"}, {Ease::OutElastic, "out-elastic"}, {Ease::InOutElastic, "in-out-elastic"},
    {Ease::InBack, "in-back"}, {Ease::OutBack, "out-back"}, {Ease::InOutBack, "in-out-back"},
    {Ease::InBounce, "in-bounce"}, {Ease::OutBounce, "out-bounce"}, {Ease::InOutBounce, "in-out-bounce"},
}};

// Lower case without separators, so "in-out-sine", "InOutSine" and "easeInOutSine" meet.
std::string Normalise(std::string_view name) {
  std::string out;
  out.reserve(name.size());
  for (char c : name) {
    if (c == '-' || c == '_' || c == ' ') continue;
    // std::tolower is undefined for negative values, which a plain char can hold for non-ASCII
    // bytes, hence the cast to unsigned char first.
    out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  }
  // "easeOutBack" is "easeoutback" by now and becomes "outback", which is also what "out-back"
  // gives. The length test keeps a bare "ease" from shrinking to an empty string.
  if (out.size() > 4 && out.compare(0, 4, "ease") == 0) out.erase(0, 4);
  return out;
}

float BounceTime(float t) {
  if (t < 1.0f / 2.75f) return 7.5625f * t * t;
  if (t < 2.0f / 2.75f) {
    t -= 1.5f / 2.75f;
    return 7.5625f * t * t + 0.75f;
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return 7.5625f * t * t + 0.9375f;
  }
  t -= 2.625f / 2.75f;
  return 7.5625f * t * t + 0.984375f;
}

}  // namespace

// Both sides go through Normalise, so the table can keep its hyphenated spelling. Every entry
// visited is normalised again, so parse a name once and keep the Ease rather than calling this per
// frame.
std::optional<Ease> ParseEase(std::string_view name) {
  const std::string wanted = Normalise(name);
  for (const NamedEase& entry : kNames) {
    if (Normalise(entry.name) == wanted) return entry.ease;
  }
  return std::nullopt;
}

std::string_view EaseName(Ease ease) {
  for (const NamedEase& entry : kNames) {
    if (entry.ease == ease) return entry.name;
  }
  // A value outside the table is named "linear", which agrees with Evaluate returning t for it.
  return "linear";
}

namespace Easing {

float Linear(float t) { return t; }

float SineIn(float t) { return -std::cos(t * kPi / 2.0f) + 1.0f; }
float SineOut(float t) { return std::sin(t * kPi / 2.0f); }
float SineInOut(float t) { return -0.5f * (std::cos(kPi * t) - 1.0f); }

float QuadIn(float t) { return t * t; }
float QuadOut(float t) { return -t * (t - 2.0f); }
// Doubling t lets each half run its own parabola: t = 0.25 becomes 0.5 and gives 0.125, while t =
// 0.75 becomes 1.5, then 0.5, and gives 0.875.
float QuadInOut(float t) {
  t *= 2.0f;
  if (t < 1.0f) return 0.5f * t * t;
  t -= 1.0f;
  return -0.5f * (t * (t - 2.0f) - 1.0f);
}

float CubicIn(float t) { return t * t * t; }
float CubicOut(float t) {
  t -= 1.0f;
  return t * t * t + 1.0f;
}
float CubicInOut(float t) {
  t *= 2.0f;
  if (t < 1.0f) return 0.5f * t * t * t;
  // Moves the second half to -1…0, so the cube climbs to 0: t = 0.75 becomes -0.5 here and gives
  // 0.5 · (-0.125 + 2) = 0.9375.
  t -= 2.0f;
  return 0.5f * (t * t * t + 2.0f);
}

float QuartIn(float t) { return t * t * t * t; }
float QuartOut(float t) {
  t -= 1.0f;
  // An even power loses the sign of the shifted t, so the result is negated here, unlike in the
  // cubic and quintic versions.
  return -(t * t * t * t - 1.0f);
}
float QuartInOut(float t) {
  t *= 2.0f;
  if (t < 1.0f) return 0.5f * t * t * t * t;
  t -= 2.0f;
  return -0.5f * (t * t * t * t - 2.0f);
}

float QuintIn(float t) { return t * t * t * t * t; }
float QuintOut(float t) {
  t -= 1.0f;
  return t * t * t * t * t + 1.0f;
}
float QuintInOut(float t) {
  t *= 2.0f;
  if (t < 1.0f) return 0.5f * t * t * t * t * t;
  t -= 2.0f;
  return 0.5f * (t * t * t * t * t + 2.0f);
}

// Near t = 0 the power is about 2^-10, or 0.00098, and subtracting 0.001 all but cancels it, so
// there is no visible jump after the exact 0.
float ExpoIn(float t) { return t == 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f)) - 0.001f; }
// The power never reaches zero: without the test t = 1 would give about 0.99902 and the motion
// would stop just short.
float ExpoOut(float t) { return t == 1.0f ? 1.0f : -std::pow(2.0f, -10.0f * t) + 1.0f; }
float ExpoInOut(float t) {
  if (t == 0.0f || t == 1.0f) return t;
  if (t < 0.5f) return 0.5f * std::pow(2.0f, 10.0f * (t * 2.0f - 1.0f));
  return 0.5f * (-std::pow(2.0f, -10.0f * (t * 2.0f - 1.0f)) + 2.0f);
}

float CircIn(float t) { return -(std::sqrt(1.0f - t * t) - 1.0f); }
float CircOut(float t) {
  t -= 1.0f;
  return std::sqrt(1.0f - t * t);
}
float CircInOut(float t) {
  t *= 2.0f;
  if (t < 1.0f) return -0.5f * (std::sqrt(1.0f - t * t) - 1.0f);
  t -= 2.0f;
  return 0.5f * (std::sqrt(1.0f - t * t) + 1.0f);
}

// The quarter-period shift s puts the sine at -1 when t = 1, so the curve arrives at exactly the
// end value. The early return also keeps both ends free of the small remainder the power leaves at
// t = 0.
float ElasticIn(float t, float period) {
  if (t == 0.0f || t == 1.0f) return t;
  if (period == 0.0f) period = kElasticPeriod;
  const float s = period / 4.0f;
  t -= 1.0f;
  return -std::pow(2.0f, 10.0f * t) * std::sin((t - s) * kPi * 2.0f / period);
}
float ElasticOut(float t, float period) {
  if (t == 0.0f || t == 1.0f) return t;
  if (period == 0.0f) period = kElasticPeriod;
  const float s = period / 4.0f;
  return std::pow(2.0f, -10.0f * t) * std::sin((t - s) * kPi * 2.0f / period) + 1.0f;
}
float ElasticInOut(float t, float period) {
  if (t == 0.0f || t == 1.0f) return t;
  if (period == 0.0f) period = kElasticPeriod * 1.5f;
  const float s = period / 4.0f;
  // Maps t to -1…1 so the swing grows before the middle and dies away after it. Both branches
  // approach 0.5 at t = 0.5, so they join without a jump.
  t = t * 2.0f - 1.0f;
  if (t < 0.0f) return -0.5f * std::pow(2.0f, 10.0f * t) * std::sin((t - s) * kPi * 2.0f / period);
  return std::pow(2.0f, -10.0f * t) * std::sin((t - s) * kPi * 2.0f / period) * 0.5f + 1.0f;
}

// The bracket is negative while t is below o / (o + 1), about 0.63, which pulls the value back
// before it moves forward: t = 0.5 gives about -0.088.
float BackIn(float t) {
  const float o = kBackOvershoot;
  return t * t * ((o + 1.0f) * t - o);
}
float BackOut(float t) {
  const float o = kBackOvershoot;
  t -= 1.0f;
  return t * t * ((o + 1.0f) * t + o) + 1.0f;
}
float BackInOut(float t) {
  const float o = kBackInOutOvershoot;
  t *= 2.0f;
  if (t < 1.0f) return (t * t * ((o + 1.0f) * t - o)) / 2.0f;
  t -= 2.0f;
  return (t * t * ((o + 1.0f) * t + o)) / 2.0f + 1.0f;
}

// The bounce-out curve turned around in both time and value.
float BounceIn(float t) { return 1.0f - BounceTime(1.0f - t); }
float BounceOut(float t) { return BounceTime(t); }
float BounceInOut(float t) {
  if (t < 0.5f) return (1.0f - BounceTime(1.0f - t * 2.0f)) * 0.5f;
  return BounceTime(t * 2.0f - 1.0f) * 0.5f + 0.5f;
}

// Uses t directly as the Bézier parameter, so the x values play no part; EasingCurve, by contrast,
// solves x for the time. With y values 0, 0, 1, 1, t = 0.25 gives 0.15625.
float CustomBezier(float t, const float* p, int count) {
  if (p == nullptr || count < 8) return t;
  const float u = 1.0f - t;
  return p[1] * u * u * u + 3.0f * p[3] * t * u * u + 3.0f * p[5] * t * t * u + p[7] * t * t * t;
}

// The period reaches just the three elastic cases, and each replaces 0 by itself. CustomBezier has
// no Ease value and must be called directly.
float Evaluate(Ease ease, float t, float elasticPeriod) {
  switch (ease) {
    case Ease::Linear: return Linear(t);
    case Ease::InSine: return SineIn(t);
    case Ease::OutSine: return SineOut(t);
    case Ease::InOutSine: return SineInOut(t);
    case Ease::InQuad: return QuadIn(t);
    case Ease::OutQuad: return QuadOut(t);
    case Ease::InOutQuad: return QuadInOut(t);
    case Ease::InCubic: return CubicIn(t);
    case Ease::OutCubic: return CubicOut(t);
    case Ease::InOutCubic: return CubicInOut(t);
    case Ease::InQuart: return QuartIn(t);
    case Ease::OutQuart: return QuartOut(t);
    case Ease::InOutQuart: return QuartInOut(t);
    case Ease::InQuint: return QuintIn(t);
    case Ease::OutQuint: return QuintOut(t);
    case Ease::InOutQuint: return QuintInOut(t);
    case Ease::InExpo: return ExpoIn(t);
    case Ease::OutExpo: return ExpoOut(t);
    case Ease::InOutExpo: return ExpoInOut(t);
    case Ease::InCirc: return CircIn(t);
    case Ease::OutCirc: return CircOut(t);
    case Ease::InOutCirc: return CircInOut(t);
    case Ease::InElastic: return ElasticIn(t, elasticPeriod);
    case Ease::OutElastic: return ElasticOut(t, elasticPeriod);
    case Ease::InOutElastic: return ElasticInOut(t, elasticPeriod);
    case Ease::InBack: return BackIn(t);
    case Ease::OutBack: return BackOut(t);
    case Ease::InOutBack: return BackInOut(t);
    case Ease::InBounce: return BounceIn(t);
    case Ease::OutBounce: return BounceOut(t);
    case Ease::InOutBounce: return BounceInOut(t);
  }
  return t;
}

}  // namespace Easing
}  // namespace engine
