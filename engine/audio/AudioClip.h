#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct Mix_Chunk;

namespace engine {

// A sound loaded by path below assets/ ("Audio/CharacterJump"): a .sound file of synthesis
// parameters or music notes (rendered to PCM once, at load), or a .wav file. Samples are
// 16-bit stereo at 44.1 kHz. Missing or malformed files log one line and load as nullptr.
class AudioClip {
 public:
  static constexpr int kSampleRate = 44100;

  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  // Tries "<path>", "<path>.sound", "<path>.wav"; cached while any holder keeps the clip alive.
  static std::shared_ptr<AudioClip> LoadResource(std::string_view path);
  // A clip from .sound text; `name` is its resource path and appears in messages.
  static std::shared_ptr<AudioClip> FromSoundScript(std::string_view name, std::string_view text);
  // A clip of interleaved stereo samples at 44.1 kHz.
  static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<int16_t> stereoSamples);

  const std::string& ResourcePath() const { return path_; }
  // Seconds, from the sample count.
  float length() const { return static_cast<float>(frames()) / kSampleRate; }
  int64_t frames() const { return static_cast<int64_t>(samples_.size() / 2); }
  const std::vector<int16_t>& samples() const { return samples_; }
  // The samples as the mixer plays them; points into this clip.
  Mix_Chunk* chunk() const { return chunk_.get(); }

 private:
  AudioClip(std::string path, std::vector<int16_t> samples);

  std::string path_;
  std::vector<int16_t> samples_;
  std::unique_ptr<Mix_Chunk> chunk_;
};

}  // namespace engine
