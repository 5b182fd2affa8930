#include "engine/audio/internal/MusicStream.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "engine/audio/internal/SampleMath.h"

namespace engine {

using sample_math::HeldLevel;
using sample_math::SecondsToFrames;
using sample_math::ToSample;

MusicStream::MusicStream(const MusicParams& music) : music_(music) {
  const double secondsPerBeat = 60.0 / music_.tempo;
  int64_t notes = 0;
  int64_t withTail = 0;
  uint32_t seed = 1;
  for (size_t v = 0; v < music_.voices.size(); ++v) {
    const MusicVoice& voice = music_.voices[v];
    double beat = 0.0;
    for (const Note& note : voice.notes) {
      // Note edges come from the running beat count, so long pieces do not drift.
      const int64_t start = SecondsToFrames(beat * secondsPerBeat);
      beat += note.beats;
      const int64_t gateEnd = SecondsToFrames(beat * secondsPerBeat);
      if (note.frequency > 0.0f) events_.push_back({start, gateEnd, note.frequency, seed++, v});
    }
    const int64_t voiceFrames = SecondsToFrames(VoiceSeconds(voice, music_.tempo));
    notes = std::max(notes, voiceFrames);
    withTail = std::max(withTail, voiceFrames + SecondsToFrames(voice.envelope.release));
  }
  total_ = std::max<int64_t>(1, music_.loop ? notes : withTail);
  // By start; notes starting together keep the order of their voices and of their voice's notes.
  std::stable_sort(events_.begin(), events_.end(),
                   [](const NoteEvent& a, const NoteEvent& b) { return a.start < b.start; });
  if (music_.loop) {
    int64_t longestRelease = 0;
    for (const MusicVoice& voice : music_.voices) {
      longestRelease = std::max(longestRelease, SecondsToFrames(voice.envelope.release));
    }
    wrapped_.assign(static_cast<size_t>(std::min(longestRelease, total_)), 0.0f);
    startMix_.assign(wrapped_.size(), 0.0f);
  }
}

namespace {

// The first frame of [from, to) where `holds` (true, then false for good) is false; `to` if none.
// `guess` is where to start looking.
template <class Holds>
int64_t EndOfStretch(int64_t from, int64_t to, int64_t guess, Holds holds) {
  guess = std::clamp(guess, from, to);
  while (guess > from && !holds(guess - 1)) --guess;
  while (guess < to && holds(guess)) ++guess;
  return guess;
}

}  // namespace

bool MusicStream::Sound(PlayingNote& note, int64_t from, int64_t to, std::vector<float>& mix) {
  const NoteEvent& e = *note.event;
  const MusicVoice& voice = music_.voices[e.voice];
  const Envelope& env = voice.envelope;
  const bool wobbles = voice.vibrato.rate > 0.0f && voice.vibrato.depth > 0.0f;
  const int64_t releaseFrames = SecondsToFrames(env.release);
  const int64_t end = e.gateEnd + releaseFrames;
  // A loop renders its tails past the end here, on the last block, into the wrap-round buffer.
  int64_t last = (to == total_ && music_.loop) ? end : std::min(end, to);
  const int64_t first = std::max(from, e.start);
  if (first >= last) return last < end;
  // A piece that does not loop ends every note with it.
  const bool cut = !music_.loop && last > total_;
  if (cut) last = total_;

  // The waveform for the whole stretch first, then its level and the mix, one envelope stage at a time.
  oscillation_.resize(static_cast<size_t>(last - first));
  const std::span<float> wave(oscillation_);
  if (wobbles) {
    note.oscillator.Fill(wave, e.frequency, voice.vibrato.depth, note.vibrato);
  } else {
    note.oscillator.Fill(wave, e.frequency);
  }
  // Adds the samples of [a, b) at `level(i)` to the block, and a loop's tails past its end to the
  // wrap-round buffer.
  const auto add = [&](int64_t a, int64_t b, auto level) {
    const int64_t inPiece = std::clamp(total_, a, b);
    for (int64_t i = a; i < inPiece; ++i) {
      mix[static_cast<size_t>(i - from)] += wave[static_cast<size_t>(i - first)] * level(i) * voice.volume;
    }
    if (wrapped_.empty()) return;
    const auto size = static_cast<int64_t>(wrapped_.size());
    for (int64_t i = inPiece; i < b; ++i) {
      wrapped_[static_cast<size_t>((i - total_) % size)] += wave[static_cast<size_t>(i - first)] * level(i) * voice.volume;
    }
  };
  const auto seconds = [&](int64_t i) { return static_cast<double>(i - e.start) / sample_math::kSampleRate; };
  // The stages as HeldLevel tells them apart: attack, decay, sustain while the gate is held.
  const int64_t held = std::clamp(e.gateEnd, first, last);
  const auto frameAfter = [&](double s) {
    return e.start + static_cast<int64_t>(std::clamp(s * sample_math::kSampleRate, 0.0, static_cast<double>(held - e.start)));
  };
  const int64_t attackEnd =
      EndOfStretch(first, held, frameAfter(env.attack), [&](int64_t i) { return seconds(i) < env.attack; });
  const int64_t decayEnd = EndOfStretch(attackEnd, held, frameAfter(static_cast<double>(env.attack) + env.decay),
                                        [&](int64_t i) { return seconds(i) - env.attack < env.decay; });
  add(first, attackEnd, [&](int64_t i) { return static_cast<float>(seconds(i) / env.attack); });
  add(attackEnd, decayEnd, [&](int64_t i) {
    return static_cast<float>(1.0 - (1.0 - env.sustain) * ((seconds(i) - env.attack) / env.decay));
  });
  add(decayEnd, held, [&](int64_t) { return env.sustain; });
  add(held, last, [&](int64_t i) {
    return note.gateLevel * (1.0f - static_cast<float>(i - e.gateEnd) / static_cast<float>(releaseFrames));
  });
  return !cut && last < end;
}

void MusicStream::RenderUntil(int64_t until, std::span<int16_t> stereo) {
  until = std::min(until, total_);
  if (until <= rendered_) return;
  const int64_t from = rendered_;
  mix_.assign(static_cast<size_t>(until - from), 0.0f);
  while (nextEvent_ < events_.size() && events_[nextEvent_].start < until) {
    const NoteEvent& e = events_[nextEvent_++];
    const MusicVoice& voice = music_.voices[e.voice];
    const float gateLevel = HeldLevel(voice.envelope, static_cast<double>(e.gateEnd - e.start) / sample_math::kSampleRate);
    playing_.push_back({&e, Oscillator(voice.waveform, voice.duty, e.seed), LowFrequencyOscillator(voice.vibrato.rate),
                        gateLevel});
  }
  // Every note in order of its event, so each sample sums its notes the same way whatever the blocks.
  size_t kept = 0;
  for (size_t k = 0; k < playing_.size(); ++k) {
    if (!Sound(playing_[k], from, until, mix_)) continue;
    if (kept != k) playing_[kept] = std::move(playing_[k]);
    ++kept;
  }
  playing_.erase(playing_.begin() + static_cast<std::ptrdiff_t>(kept), playing_.end());
  for (size_t k = 0; k < mix_.size(); ++k) {
    const int64_t frame = from + static_cast<int64_t>(k);
    if (frame < static_cast<int64_t>(startMix_.size())) startMix_[static_cast<size_t>(frame)] = mix_[k];
    const int16_t s = ToSample(mix_[k] * music_.volume);
    stereo[static_cast<size_t>(2 * frame)] = s;
    stereo[static_cast<size_t>(2 * frame + 1)] = s;
  }
  rendered_ = until;
  if (rendered_ == total_) RenderWrappedTails(stereo);
}

void MusicStream::RenderWrappedTails(std::span<int16_t> stereo) {
  for (size_t i = 0; i < wrapped_.size(); ++i) {
    const int16_t s = ToSample((startMix_[i] + wrapped_[i]) * music_.volume);
    stereo[2 * i] = s;
    stereo[2 * i + 1] = s;
  }
}

}  // namespace engine
