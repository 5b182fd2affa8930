#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <fstream>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/internal/Oscillator.h"
#include "engine/audio/internal/SoundRenderer.h"
#include "engine/audio/SoundScript.h"

namespace engine {
namespace {

constexpr double kPi = 3.141592653589793;
constexpr size_t kWindow = 32768;

// In-place radix-2 FFT; the size must be a power of two.
void Fft(std::vector<std::complex<double>>& a) {
  const size_t n = a.size();
  for (size_t i = 1, j = 0; i < n; ++i) {
    size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  for (size_t len = 2; len <= n; len <<= 1) {
    const std::complex<double> step = std::polar(1.0, -2.0 * kPi / static_cast<double>(len));
    for (size_t i = 0; i < n; i += len) {
      std::complex<double> w(1.0);
      for (size_t k = 0; k < len / 2; ++k) {
        const std::complex<double> x = a[i + k];
        const std::complex<double> y = a[i + k + len / 2] * w;
        a[i + k] = x + y;
        a[i + k + len / 2] = x - y;
        w *= step;
      }
    }
  }
}

// The share of a steady tone's power that lies more than 20 Hz from every harmonic of `f0`:
// harmonics past the Nyquist frequency folded back as aliases.
double InharmonicShare(const std::vector<float>& samples, double f0) {
  std::vector<std::complex<double>> bins(kWindow);
  for (size_t i = 0; i < kWindow; ++i) {
    bins[i] = samples[i] * (0.5 - 0.5 * std::cos(2.0 * kPi * static_cast<double>(i) / (kWindow - 1)));
  }
  Fft(bins);
  double total = 0.0, inharmonic = 0.0;
  for (size_t k = 1; k < kWindow / 2; ++k) {
    const double hz = static_cast<double>(k) * 44100.0 / kWindow;
    const double power = std::norm(bins[k]);
    total += power;
    if (std::abs(hz / f0 - std::round(hz / f0)) * f0 > 20.0) inharmonic += power;
  }
  return inharmonic / total;
}

std::vector<float> Steady(Waveform waveform, float duty, double hz) {
  Oscillator oscillator(waveform, duty, 1);
  std::vector<float> samples(kWindow);
  for (float& s : samples) s = oscillator.Next(hz);
  return samples;
}

double Mean(const std::vector<float>& samples) {
  double sum = 0.0;
  for (float s : samples) sum += s;
  return sum / static_cast<double>(samples.size());
}

struct ToneCase {
  const char* name;
  Waveform waveform;
  float duty;
  double hz;
  // The naive waveforms measure 0.076 (pulse), 0.080 (saw) and 0.0023 (triangle) here.
  double maxInharmonic;
};

// Pitches that are no divisor of the sample rate, high enough for many harmonics to fold.
TEST(Oscillator, SteadyTonesKeepAliasesOutAndSwingRoundZero) {
  const ToneCase cases[] = {
      {"narrow pulse", Waveform::Square, 0.125f, 3000.0, 0.005},
      {"quarter pulse", Waveform::Square, 0.25f, 1234.5, 0.005},
      {"square", Waveform::Square, 0.5f, 3000.0, 0.005},
      {"wide pulse", Waveform::Square, 0.75f, 3000.0, 0.005},
      {"saw", Waveform::Saw, 0.5f, 3000.0, 0.005},
      {"triangle", Waveform::Triangle, 0.5f, 5000.0, 0.0015},
  };
  for (const ToneCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<float> samples = Steady(c.waveform, c.duty, c.hz);
    EXPECT_LT(InharmonicShare(samples, c.hz), c.maxInharmonic);
    EXPECT_NEAR(Mean(samples), 0.0, 0.002);
  }
}

TEST(Oscillator, SineByPhaseStepsFollowsTheLibrarySine) {
  float worst = 0.0f;
  for (double turns = -2.0; turns <= 2.0; turns += 0.000731) {
    worst = std::max(worst, std::abs(SinTurns(turns) - static_cast<float>(std::sin(2.0 * kPi * turns))));
  }
  EXPECT_LT(worst, 2e-7f);

  // A plain sine effect is the sine of its phase to within a step of the 16-bit output.
  SoundEffectParams tone;
  tone.waveform = Waveform::Sine;
  tone.frequencyStart = tone.frequencyEnd = 523.25f;
  tone.duration = 0.5f;
  tone.envelope = {0.0f, 0.0f, 1.0f, 0.0f};
  tone.volume = 0.8f;
  const std::vector<int16_t> pcm = SoundRenderer::RenderEffect(tone);
  double phase = 0.0;
  int worstStep = 0;
  for (size_t i = 0; i < pcm.size() / 2; ++i) {
    const double expected = 0.8 * 32767.0 * std::sin(2.0 * kPi * phase);
    worstStep = std::max(worstStep, static_cast<int>(std::lround(std::abs(pcm[2 * i] - expected))));
    phase += 523.25 / 44100.0;
  }
  EXPECT_LE(worstStep, 1);
}

// Music fills a block at a time; effects call Next a sample at a time: both must give the same
// samples, edges, wraps and noise included, steady and wobbling.
TEST(Oscillator, ABlockFilledHoldsTheSamplesOfOneCallASample) {
  const Waveform waveforms[] = {Waveform::Square, Waveform::Triangle, Waveform::Sine, Waveform::Saw, Waveform::Noise};
  for (Waveform waveform : waveforms) {
    for (double hz : {0.0, 61.7, 3520.0, 30000.0}) {  // still, low, high, past the Nyquist frequency
      SCOPED_TRACE(std::to_string(static_cast<int>(waveform)) + " at " + std::to_string(hz) + " Hz");
      Oscillator byCall(waveform, 0.3f, 7), byBlock(waveform, 0.3f, 7);
      LowFrequencyOscillator callVibrato(6.0f), blockVibrato(6.0f);
      std::vector<float> expected(5000), filled(5000);
      for (size_t i = 0; i < expected.size(); ++i) {
        expected[i] = i < 2000 ? byCall.Next(hz) : byCall.Next(hz * (1.0 + 0.03f * callVibrato.Next()));
      }
      byBlock.Fill(std::span<float>(filled).first(1999), hz);
      byBlock.Fill(std::span<float>(filled).subspan(1999, 1), hz);
      byBlock.Fill(std::span<float>(filled).subspan(2000), hz, 0.03f, blockVibrato);
      EXPECT_EQ(filled, expected);
    }
  }
}

// The death sound is a narrow pulse falling from 880 Hz to 55 Hz: it used to sit 0.22 below
// zero on average and alias all the way to the Nyquist frequency.
TEST(Oscillator, TheDeathSoundCarriesNoDc) {
  std::ifstream in(std::string(GRINDLEBY_TEST_ASSET_DIR) + "/Audio/CharacterDie.sound");
  std::stringstream text;
  text << in.rdbuf();
  SoundScript script;
  SoundScriptError error;
  ASSERT_TRUE(ParseSoundScript(text.str(), script, error)) << error.line << ": " << error.reason;
  const std::vector<int16_t> pcm = SoundRenderer::Render(script);
  double sum = 0.0;
  for (size_t i = 0; i < pcm.size(); i += 2) sum += pcm[i];
  EXPECT_NEAR(sum / static_cast<double>(pcm.size() / 2) / 32767.0, 0.0, 0.01);
}

}  // namespace
}  // namespace engine
