#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/audio/SoundScript.h"

namespace engine::sample_math {

constexpr int kSampleRate = 44100;

inline int64_t SecondsToFrames(double seconds) { return static_cast<int64_t>(std::llround(seconds * kSampleRate)); }

// The level a note's envelope has reached `t` seconds after its start, while the gate is held.
inline float HeldLevel(const Envelope& env, double t) {
  if (t < env.attack) return static_cast<float>(t / env.attack);
  t -= env.attack;
  if (t < env.decay) return static_cast<float>(1.0 - (1.0 - env.sustain) * (t / env.decay));
  return env.sustain;
}

// Rounded half away from zero, as std::lround would, without the library call; NaN is silence.
inline int16_t ToSample(float value) {
  if (std::isnan(value)) return 0;
  const double scaled = static_cast<double>(std::clamp(value, -1.0f, 1.0f) * 32767.0f);
  // Exact: a float this small has no bits below 2^-9, so adding a half loses nothing.
  return static_cast<int16_t>(scaled >= 0.0 ? static_cast<int32_t>(scaled + 0.5) : static_cast<int32_t>(scaled - 0.5));
}

}  // namespace engine::sample_math
