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

inline int16_t ToSample(float value) {
  value = std::clamp(value, -1.0f, 1.0f);
  return static_cast<int16_t>(std::lround(value * 32767.0f));
}

}  // namespace engine::sample_math
