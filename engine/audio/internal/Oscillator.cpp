#include "engine/audio/internal/Oscillator.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr double kSampleRate = 44100.0;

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

// x − floor(x) for x in [0, 2).
double WrapOnce(double x) { return x >= 1.0 ? x - 1.0 : x; }

double PhaseStep(double frequency) { return std::clamp(frequency / kSampleRate, 0.0, 0.5); }

}  // namespace

float SinTurns(double turns) { return oscillator_detail::SinOfFolded(turns - std::floor(turns + 0.5)); }

Oscillator::Oscillator(Waveform waveform, float duty, uint32_t seed)
    : waveform_(waveform), duty_(std::clamp(static_cast<double>(duty), 0.0, 1.0)), rng_(seed ? seed : 1) {}

// Inlined into each waveform's loop: a call a sample would cost as much as the sample.
template <Waveform W>
[[gnu::always_inline]] inline float Oscillator::Sample(double dt) {
  const double t = phase_;
  phase_ += dt;
  // The phase stays below 1 and steps at most half a turn, so one turn comes off.
  const bool wrapped = phase_ >= 1.0;
  if (wrapped) phase_ -= 1.0;
  if constexpr (W == Waveform::Square) {
    // Up at 0, down at the duty; the mean of the two levels, 2·duty − 1, is taken away.
    double value = t < duty_ ? 1.0 : -1.0;
    if (dt > 0.0) value += PolyBlep(t, dt) - PolyBlep(WrapOnce(t + 1.0 - duty_), dt);
    return static_cast<float>(value - (2.0 * duty_ - 1.0));
  } else if constexpr (W == Waveform::Triangle) {
    double value = t < 0.5 ? 4.0 * t - 1.0 : 3.0 - 4.0 * t;
    // The slope turns by ±8 per turn at 0 and at a half.
    if (dt > 0.0) value += 8.0 * dt * (PolyBlamp(t, dt) - PolyBlamp(WrapOnce(t + 0.5), dt));
    return static_cast<float>(value);
  } else if constexpr (W == Waveform::Sine) {
    return SinOfPhase(t);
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
