/*
 * Turns sound parameters into interleaved 16-bit stereo. An effect is computed sample by sample:
 * the sweep, vibrato and arpeggio set the frequency, the oscillator makes the wave, and the
 * envelope and volume scale it before rounding. Music goes to a MusicStream, which gives its
 * length in frames and then renders up to it.
 */
#include "engine/audio/internal/SoundRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/internal/MusicStream.h"
#include "engine/audio/internal/Oscillator.h"
#include "engine/audio/internal/SampleMath.h"

namespace engine {

using sample_math::HeldLevel;
using sample_math::SecondsToFrames;
using sample_math::ToSample;

std::vector<int16_t> SoundRenderer::Render(const SoundScript& script) {
  return script.kind == SoundScript::Kind::Effect ? RenderEffect(script.effect) : RenderMusic(script.music);
}

std::vector<int16_t> SoundRenderer::RenderEffect(const SoundEffectParams& e) {
  // At least one frame, so the duration derived from it is above zero and the sweep's t / duration
  // is defined.
  const int64_t frames = std::max<int64_t>(1, SecondsToFrames(e.duration));
  const double duration = static_cast<double>(frames) / kSampleRate;
  const Envelope& env = e.envelope;
  const bool wobbles = e.vibrato.rate > 0.0f && e.vibrato.depth > 0.0f;
  const bool arpeggiates = e.arpeggio.step > 0.0f && !e.arpeggio.semitones.empty();
  Oscillator oscillator(e.waveform, e.duty, e.seed);
  LowFrequencyOscillator vibrato(e.vibrato.rate);
  // SIZE_MAX matches no step index, so the first sample computes its factor; after that pow runs
  // only when the step changes.
  size_t arpeggioStep = SIZE_MAX;
  double arpeggioFactor = 1.0;
  std::vector<int16_t> out(static_cast<size_t>(frames) * 2);
  for (int64_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    double frequency = e.frequencyStart + (e.frequencyEnd - e.frequencyStart) * (t / duration);
    if (wobbles) frequency *= 1.0 + e.vibrato.depth * vibrato.Next();
    if (arpeggiates) {
      // The pattern repeats: with a step of 0.05 s and three semitones, t = 0.17 gives 3 % 3 = 0,
      // the first one again.
      const size_t step = static_cast<size_t>(t / e.arpeggio.step) % e.arpeggio.semitones.size();
      if (step != arpeggioStep) {
        arpeggioStep = step;
        arpeggioFactor = std::pow(2.0, e.arpeggio.semitones[step] / 12.0);
      }
      frequency *= arpeggioFactor;
    }
    float level = HeldLevel(env, t);
    const double untilEnd = duration - t;
    // The release fades inside the duration, on top of the held level: with a release of 0.1 s and
    // 0.025 s left, the level is a quarter.
    if (env.release > 0.0f && untilEnd < env.release) level *= static_cast<float>(untilEnd / env.release);
    out[static_cast<size_t>(2 * i)] = out[static_cast<size_t>(2 * i + 1)] =
        ToSample(oscillator.Next(frequency) * level * e.volume);
  }
  return out;
}

int64_t SoundRenderer::MusicFrames(const MusicParams& music) { return MusicStream(music).frames(); }

std::vector<int16_t> SoundRenderer::RenderMusic(const MusicParams& music) {
  MusicStream stream(music);
  std::vector<int16_t> out(static_cast<size_t>(stream.frames()) * 2);
  stream.RenderUntil(stream.frames(), out);
  return out;
}

}  // namespace engine
