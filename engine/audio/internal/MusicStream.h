#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/audio/internal/Oscillator.h"
#include "engine/audio/SoundScript.h"

namespace engine {

// Renders a piece of music front to back, a block at a time, so a long piece costs only what
// has been played so far. Blocks of any size give the same samples as one pass. A looping
// piece's note tails that run past its end sound over its start: they are added there when the
// last block is rendered, so only the repeats carry them, never the first pass.
class MusicStream {
 public:
  explicit MusicStream(const MusicParams& music);
  // Playing notes point into the stream's own note list.
  MusicStream(const MusicStream&) = delete;
  MusicStream& operator=(const MusicStream&) = delete;

  // Sample frames of the piece: its notes, plus the longest release tail unless it loops.
  int64_t frames() const { return total_; }
  // Frames rendered so far.
  int64_t rendered() const { return rendered_; }
  // Renders frames [rendered(), until) as interleaved stereo into `stereo`, which holds the
  // whole piece; the last block also adds a loop's wrapped tails to the start.
  void RenderUntil(int64_t until, std::span<int16_t> stereo);

 private:
  struct NoteEvent {
    int64_t start = 0;
    int64_t gateEnd = 0;
    float frequency = 0.0f;
    uint32_t seed = 1;
    size_t voice = 0;
  };
  struct PlayingNote {
    const NoteEvent* event;
    Oscillator oscillator;
    LowFrequencyOscillator vibrato;
    float gateLevel;
  };

  // Adds `note`'s samples in [from, to) to `mix` (indexed from `from`); false once it has ended.
  bool Sound(PlayingNote& note, int64_t from, int64_t to, std::vector<float>& mix);
  void RenderWrappedTails(std::span<int16_t> stereo);

  MusicParams music_;
  std::vector<NoteEvent> events_;  // by start, then voice, then order in the voice
  int64_t total_ = 1;
  int64_t rendered_ = 0;
  size_t nextEvent_ = 0;
  std::vector<PlayingNote> playing_;
  std::vector<float> mix_;
  // One note's waveform over the block being rendered.
  std::vector<float> oscillation_;
  // A loop's first frames as mixed, before the tails that wrap round onto them.
  std::vector<float> startMix_;
  std::vector<float> wrapped_;
};

}  // namespace engine
