#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/SoundScript.h"

namespace engine {

// Renders synthesis parameters to 16-bit stereo PCM at the device rate. Pure and deterministic:
// the same parameters give the same samples on the same build.
class SoundRenderer {
 public:
  static constexpr int kSampleRate = 44100;

  // Interleaved left/right samples; the same signal on both sides.
  static std::vector<int16_t> Render(const SoundScript& script);
  static std::vector<int16_t> RenderEffect(const SoundEffectParams& effect);
  static std::vector<int16_t> RenderMusic(const MusicParams& music);
  // Sample frames a piece renders to: its notes, plus the longest release tail unless it loops.
  static int64_t MusicFrames(const MusicParams& music);
};

}  // namespace engine
