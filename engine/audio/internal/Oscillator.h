#pragma once

#include <cmath>
#include <cstdint>
#include <span>

#include "engine/audio/SoundScript.h"

namespace engine {

// sin(2π · turns) by a polynomial: no libm call, the same value on every machine, within 2e-7.
float SinTurns(double turns);

namespace oscillator_detail {

// sin(2π · x) for x in [-0.5, 0.5].
inline float SinOfFolded(double x) {
  // Fold into [-0.25, 0.25] turns, where sin is odd and the series converges fast.
  if (x > 0.25) x = 0.5 - x;
  if (x < -0.25) x = -0.5 - x;
  const double r = x * 6.283185307179586;
  const double r2 = r * r;
  // Taylor terms to r^11: the error at π/2 is below 6e-8.
  return static_cast<float>(
      r * (1.0 + r2 * (-1.0 / 6 + r2 * (1.0 / 120 + r2 * (-1.0 / 5040 + r2 * (1.0 / 362880 + r2 * (-1.0 / 39916800)))))));
}

}  // namespace oscillator_detail

// SinTurns of a phase in [0, 1), as the oscillators step it: the same value, without a floor call.
inline float SinOfPhase(double phase) {
  // turns − floor(turns + 0.5), with the sum rounded as SinTurns rounds it.
  return oscillator_detail::SinOfFolded(phase + 0.5 >= 1.0 ? phase - 1.0 : phase);
}

// A slow sine (vibrato) by phase steps: the value `t` seconds after it started, one sample at a time.
class LowFrequencyOscillator {
 public:
  // Whole turns of the step are dropped, so the phase stays in [0, 1) at any rate.
  explicit LowFrequencyOscillator(float rate) : step_(static_cast<double>(rate) / 44100.0) {
    if (!(step_ >= 0.0 && step_ < 1.0)) step_ = std::isfinite(step_) ? step_ - std::floor(step_) : 0.0;
  }
  float Next() {
    const float value = SinOfPhase(phase_);
    phase_ += step_;
    if (phase_ >= 1.0) phase_ -= 1.0;
    return value;
  }

 private:
  double step_;
  double phase_ = 0.0;
};

// One waveform generator. Its phase steps by frequency / sample rate each sample; square and
// saw edges are smoothed over a sample either side (PolyBLEP) and triangle corners likewise
// (PolyBLAMP), so harmonics past the Nyquist frequency do not fold back as aliases. Every
// waveform swings round zero: a pulse of any duty carries no DC. Noise holds a random value
// per period, so a noise pitch is audible.
class Oscillator {
 public:
  Oscillator(Waveform waveform, float duty, uint32_t seed);

  // The next sample, in -1…1 (a narrow pulse reaches further on its short side), at `frequency` Hz.
  float Next(double frequency);
  // The next out.size() samples at a steady `frequency`: the same values as as many Next calls.
  void Fill(std::span<float> out, double frequency);
  // The same with the pitch wobbling: frequency × (1 + depth · vibrato.Next()) each sample.
  void Fill(std::span<float> out, double frequency, float depth, LowFrequencyOscillator& vibrato);

 private:
  template <Waveform W, class Step>
  void FillWith(std::span<float> out, Step step);
  template <Waveform W>
  float Sample(double dt);
  float NextRandom();

  Waveform waveform_;
  double duty_;
  uint32_t rng_;
  double phase_ = 0.0;
  float noise_ = 0.0f;
  bool noiseStarted_ = false;
};

}  // namespace engine
