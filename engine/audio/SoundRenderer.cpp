/*
 * Turns sound parameters into interleaved 16-bit stereo samples, computed in mono floats and
 * copied to both sides at the end. An effect is one oscillator shaped by a sweep, vibrato,
 * arpeggio and envelope over a fixed duration. Music gives each sounding note a fresh oscillator
 * and adds it into a shared mix whose size MusicFrames sets beforehand. Nothing is kept between
 * calls, and the noise seeds are fixed by the input.
 */
#include "engine/audio/SoundRenderer.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr double kTwoPi = 6.283185307179586;

int64_t SecondsToFrames(double seconds) { return static_cast<int64_t>(std::llround(seconds * SoundRenderer::kSampleRate)); }

// One waveform generator with its own phase; noise holds a random value per period, so a noise pitch is audible.
class Oscillator {
 public:
  // Xorshift never leaves zero, so a zero seed is replaced by 1.
  Oscillator(Waveform waveform, float duty, uint32_t seed) : waveform_(waveform), duty_(duty), rng_(seed ? seed : 1) {}

  float Next(double frequency) {
    double phase = phase_;
    phase_ += frequency / SoundRenderer::kSampleRate;
    const bool wrapped = phase_ >= 1.0;
    // Keeps the phase in 0 to 1 even when one step spans more than a whole period.
    phase_ -= std::floor(phase_);
    switch (waveform_) {
      case Waveform::Square:
        return phase < duty_ ? 1.0f : -1.0f;
      case Waveform::Triangle:
        // Rises from -1 at phase 0 to 1 at 0.5, then falls back, crossing zero at 0.25 and 0.75.
        return static_cast<float>(phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase);
      case Waveform::Sine:
        return static_cast<float>(std::sin(kTwoPi * phase));
      case Waveform::Saw:
        return static_cast<float>(2.0 * phase - 1.0);
      case Waveform::Noise:
        if (wrapped || !noiseStarted_) {
          noiseStarted_ = true;
          noise_ = NextRandom();
        }
        return noise_;
    }
    return 0.0f;
  }

 private:
  // xorshift32: a fixed, portable sequence.
  float NextRandom() {
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The low 16 bits, 0 to 65535, map onto -1 to 1.
    return static_cast<float>(rng_ & 0xFFFF) / 32767.5f - 1.0f;
  }

  Waveform waveform_;
  float duty_;
  uint32_t rng_;
  double phase_ = 0.0;
  float noise_ = 0.0f;
  bool noiseStarted_ = false;
};

// The level a note's envelope has reached `t` seconds after its start, while the gate is held.
float HeldLevel(const Envelope& env, double t) {
  // A zero attack or decay fails its comparison, so neither division sees a zero. With attack 0.1,
  // decay 0.2 and sustain 0.5, the level at 0.2 seconds is 0.75.
  if (t < env.attack) return static_cast<float>(t / env.attack);
  t -= env.attack;
  if (t < env.decay) return static_cast<float>(1.0 - (1.0 - env.sustain) * (t / env.decay));
  return env.sustain;
}

double VibratoFactor(const Vibrato& vibrato, double t) {
  if (vibrato.rate <= 0.0f || vibrato.depth <= 0.0f) return 1.0;
  // Depth is a fraction of the pitch: 0.02 swings 440 Hz between 431.2 and 448.8.
  return 1.0 + vibrato.depth * std::sin(kTwoPi * vibrato.rate * t);
}

int16_t ToSample(float value) {
  // Summed voices can exceed full scale; clamping flattens the peaks where the integer conversion
  // would otherwise overflow.
  value = std::clamp(value, -1.0f, 1.0f);
  return static_cast<int16_t>(std::lround(value * 32767.0f));
}

std::vector<int16_t> ToStereo(const std::vector<float>& mono) {
  std::vector<int16_t> out(mono.size() * 2);
  for (size_t i = 0; i < mono.size(); ++i) out[2 * i] = out[2 * i + 1] = ToSample(mono[i]);
  return out;
}

}  // namespace

std::vector<int16_t> SoundRenderer::Render(const SoundScript& script) {
  return script.kind == SoundScript::Kind::Effect ? RenderEffect(script.effect) : RenderMusic(script.music);
}

std::vector<int16_t> SoundRenderer::RenderEffect(const SoundEffectParams& e) {
  // At least one frame, so the sweep below never divides by a zero duration.
  const int64_t frames = std::max<int64_t>(1, SecondsToFrames(e.duration));
  const double duration = static_cast<double>(frames) / kSampleRate;
  const Envelope& env = e.envelope;
  Oscillator oscillator(e.waveform, e.duty, e.seed);
  std::vector<float> mono(static_cast<size_t>(frames));
  for (int64_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    double frequency = e.frequencyStart + (e.frequencyEnd - e.frequencyStart) * (t / duration);
    frequency *= VibratoFactor(e.vibrato, t);
    if (e.arpeggio.step > 0.0f && !e.arpeggio.semitones.empty()) {
      // The list repeats for the whole effect: with steps of 0.05 seconds and semitones 0, 4, 7,
      // time 0.12 picks index 2, a factor of about 1.498.
      const size_t step = static_cast<size_t>(t / e.arpeggio.step) % e.arpeggio.semitones.size();
      frequency *= std::pow(2.0, e.arpeggio.semitones[step] / 12.0);
    }
    float level = HeldLevel(env, t);
    const double untilEnd = duration - t;
    // The release lies inside the duration and scales whatever level the envelope holds, so a
    // short effect fades even during its attack.
    if (env.release > 0.0f && untilEnd < env.release) level *= static_cast<float>(untilEnd / env.release);
    mono[static_cast<size_t>(i)] = oscillator.Next(frequency) * level * e.volume;
  }
  return ToStereo(mono);
}

int64_t SoundRenderer::MusicFrames(const MusicParams& music) {
  int64_t notes = 0;
  int64_t withTail = 0;
  for (const MusicVoice& voice : music.voices) {
    const int64_t voiceFrames = SecondsToFrames(VoiceSeconds(voice, music.tempo));
    notes = std::max(notes, voiceFrames);
    withTail = std::max(withTail, voiceFrames + SecondsToFrames(voice.envelope.release));
  }
  // A loop must repeat on the beat, so its release tails add no length. Voices of 4 and 3.8
  // seconds with releases of 0.5 and 1 give 4 seconds looped, 4.8 otherwise.
  return std::max<int64_t>(1, music.loop ? notes : withTail);
}

std::vector<int16_t> SoundRenderer::RenderMusic(const MusicParams& music) {
  const int64_t total = MusicFrames(music);
  std::vector<float> mix(static_cast<size_t>(total), 0.0f);
  const double secondsPerBeat = 60.0 / music.tempo;
  uint32_t seed = 1;
  for (const MusicVoice& voice : music.voices) {
    const Envelope& env = voice.envelope;
    const int64_t releaseFrames = SecondsToFrames(env.release);
    double beat = 0.0;
    for (const Note& note : voice.notes) {
      // Note edges come from the running beat count, so long pieces do not drift.
      const int64_t start = SecondsToFrames(beat * secondsPerBeat);
      beat += note.beats;
      const int64_t gateEnd = SecondsToFrames(beat * secondsPerBeat);
      // Skipped only after the beat count has advanced, so a rest still takes up its time.
      if (note.frequency <= 0.0f) continue;
      Oscillator oscillator(voice.waveform, voice.duty, seed++);
      // The release starts from the level reached at the gate's end, which avoids a jump: a 0.05
      // second note with a 0.1 second attack fades from 0.5.
      const float gateLevel = HeldLevel(env, static_cast<double>(gateEnd - start) / kSampleRate);
      for (int64_t i = start; i < gateEnd + releaseFrames; ++i) {
        const double t = static_cast<double>(i - start) / kSampleRate;
        // With no release the loop ends at gateEnd, so the division by releaseFrames is not
        // reached.
        float level = i < gateEnd ? HeldLevel(env, t)
                                  : gateLevel * (1.0f - static_cast<float>(i - gateEnd) / static_cast<float>(releaseFrames));
        const float sample = oscillator.Next(note.frequency * VibratoFactor(voice.vibrato, t)) * level * voice.volume;
        int64_t at = i;
        if (at >= total) {
          if (!music.loop) break;
          at %= total;  // a looping piece's tails sound over its start
        }
        mix[static_cast<size_t>(at)] += sample;
      }
    }
  }
  // Applied to the sum before clamping, so a peak of 1.2 at volume 0.5 comes out as 0.6,
  // unclipped.
  for (float& s : mix) s *= music.volume;
  return ToStereo(mix);
}

}  // namespace engine
