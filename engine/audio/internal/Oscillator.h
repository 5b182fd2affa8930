#pragma once

#include <cstdint>
#include <span>

#include "engine/audio/SoundScript.h"

namespace engine {

// sin(2π · turns) by a polynomial: no libm call, the same value on every machine, within 2e-7.
float SinTurns(double turns);

// A slow sine (vibrato) by phase steps: the value `t` seconds after it started, one sample at a time.
class LowFrequencyOscillator {
 public:
  explicit LowFrequencyOscillator(float rate) : step_(static_cast<double>(rate) / 44100.0) {}
  float Next() {
    const float value = SinTurns(phase_);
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
