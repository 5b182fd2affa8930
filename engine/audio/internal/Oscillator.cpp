#include "engine/audio/internal/Oscillator.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr double kSampleRate = 44100.0;

// floor(x), without the library call for the small values the phases take.
double Floor(double x) {
  if (x >= 0.0 && x < 1.0) return 0.0;
  if (x >= 1.0 && x < 2.0) return 1.0;
  return std::floor(x);
}

// The step correction of an edge `t` turns after it (or before it, near 1), with the phase
// stepping `dt` per sample: a two-sample polynomial that smooths a jump of 2.
double PolyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

// The matching correction of a corner (a change of slope), the integral of PolyBlep.
double PolyBlamp(double t, double dt) {
  if (t < dt) {
    t = t / dt - 1.0;
    return -t * t * t / 3.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt + 1.0;
    return t * t * t / 3.0;
  }
  return 0.0;
}

double Wrap(double phase) { return phase - Floor(phase); }

double PhaseStep(double frequency) { return std::clamp(frequency / kSampleRate, 0.0, 0.5); }

}  // namespace

float SinTurns(double turns) {
  // Fold into [-0.25, 0.25] turns, where sin is odd and the series converges fast.
  double x = turns - Floor(turns + 0.5);  // [-0.5, 0.5)
  if (x > 0.25) x = 0.5 - x;
  if (x < -0.25) x = -0.5 - x;
  const double r = x * 6.283185307179586;
  const double r2 = r * r;
  // Taylor terms to r^11: the error at π/2 is below 6e-8.
  return static_cast<float>(
      r * (1.0 + r2 * (-1.0 / 6 + r2 * (1.0 / 120 + r2 * (-1.0 / 5040 + r2 * (1.0 / 362880 + r2 * (-1.0 / 39916800)))))));
}

Oscillator::Oscillator(Waveform waveform, float duty, uint32_t seed)
    : waveform_(waveform), duty_(std::clamp(static_cast<double>(duty), 0.0, 1.0)), rng_(seed ? seed : 1) {}

// Inlined into each waveform's loop: a call a sample would cost as much as the sample.
template <Waveform W>
[[gnu::always_inline]] inline float Oscillator::Sample(double dt) {
  const double t = phase_;
  phase_ += dt;
  // The phase stays below 1 and steps at most half a turn, so one turn comes off.
  const bool wrapped = phase_ >= 1.0;
  if (wrapped) phase_ = Wrap(phase_);
  if constexpr (W == Waveform::Square) {
    // Up at 0, down at the duty; the mean of the two levels, 2·duty − 1, is taken away.
    double value = t < duty_ ? 1.0 : -1.0;
    if (dt > 0.0) value += PolyBlep(t, dt) - PolyBlep(Wrap(t + 1.0 - duty_), dt);
    return static_cast<float>(value - (2.0 * duty_ - 1.0));
  } else if constexpr (W == Waveform::Triangle) {
    double value = t < 0.5 ? 4.0 * t - 1.0 : 3.0 - 4.0 * t;
    // The slope turns by ±8 per turn at 0 and at a half.
    if (dt > 0.0) value += 8.0 * dt * (PolyBlamp(t, dt) - PolyBlamp(Wrap(t + 0.5), dt));
    return static_cast<float>(value);
  } else if constexpr (W == Waveform::Sine) {
    return SinTurns(t);
  } else if constexpr (W == Waveform::Saw) {
    double value = 2.0 * t - 1.0;
    if (dt > 0.0) value -= PolyBlep(t, dt);
    return static_cast<float>(value);
  } else {
    if (wrapped || !noiseStarted_) {
      noiseStarted_ = true;
      noise_ = NextRandom();
    }
    return noise_;
  }
}

float Oscillator::Next(double frequency) {
  const double dt = PhaseStep(frequency);
  switch (waveform_) {
    case Waveform::Square: return Sample<Waveform::Square>(dt);
    case Waveform::Triangle: return Sample<Waveform::Triangle>(dt);
    case Waveform::Sine: return Sample<Waveform::Sine>(dt);
    case Waveform::Saw: return Sample<Waveform::Saw>(dt);
    case Waveform::Noise: return Sample<Waveform::Noise>(dt);
  }
  return 0.0f;
}

// One loop per waveform, so the choice is made once a block rather than once a sample.
template <Waveform W, class Step>
void Oscillator::FillWith(std::span<float> out, Step step) {
  for (float& sample : out) sample = Sample<W>(step());
}

void Oscillator::Fill(std::span<float> out, double frequency) {
  const double dt = PhaseStep(frequency);
  const auto step = [dt] { return dt; };
  switch (waveform_) {
    case Waveform::Square: return FillWith<Waveform::Square>(out, step);
    case Waveform::Triangle: return FillWith<Waveform::Triangle>(out, step);
    case Waveform::Sine: return FillWith<Waveform::Sine>(out, step);
    case Waveform::Saw: return FillWith<Waveform::Saw>(out, step);
    case Waveform::Noise: return FillWith<Waveform::Noise>(out, step);
  }
}

void Oscillator::Fill(std::span<float> out, double frequency, float depth, LowFrequencyOscillator& vibrato) {
  const auto step = [&] {
    const double wobble = 1.0 + depth * vibrato.Next();
    return PhaseStep(frequency * wobble);
  };
  switch (waveform_) {
    case Waveform::Square: return FillWith<Waveform::Square>(out, step);
    case Waveform::Triangle: return FillWith<Waveform::Triangle>(out, step);
    case Waveform::Sine: return FillWith<Waveform::Sine>(out, step);
    case Waveform::Saw: return FillWith<Waveform::Saw>(out, step);
    case Waveform::Noise: return FillWith<Waveform::Noise>(out, step);
  }
}

// xorshift32: a fixed, portable sequence.
float Oscillator::NextRandom() {
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  return static_cast<float>(rng_ & 0xFFFF) / 32767.5f - 1.0f;
}

}  // namespace engine
