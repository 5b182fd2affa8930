#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct Mix_Chunk;

namespace engine {

class MusicStream;
struct MusicParams;

// A sound loaded by path below assets/ ("Audio/CharacterJump"): a .sound file of synthesis
// parameters (rendered to PCM at load) or music notes, or a .wav file. Music is rendered as
// it plays: a stretch when it starts, then ahead of the playing position frame by frame, so a
// long piece costs nothing until it is heard. Samples are 16-bit stereo at 44.1 kHz. Missing
// or malformed files log one line and load as nullptr.
class AudioClip {
 public:
  static constexpr int kSampleRate = 44100;

  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  // Tries "<path>", "<path>.sound", "<path>.wav"; cached while any holder keeps the clip alive.
  static std::shared_ptr<AudioClip> LoadResource(std::string_view path);
  // A file LoadResource would try exists for `path`.
  static bool Exists(std::string_view path);
  // A clip from .sound text; `name` is its resource path and appears in messages.
  static std::shared_ptr<AudioClip> FromSoundScript(std::string_view name, std::string_view text);
  // A clip of interleaved stereo samples at 44.1 kHz.
  static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<int16_t> stereoSamples);
  // A clip of music, rendered as it is played.
  static std::shared_ptr<AudioClip> FromMusic(std::string name, const MusicParams& music);

  const std::string& ResourcePath() const { return path_; }
  // Seconds, from the sample count.
  float length() const { return static_cast<float>(frames()) / kSampleRate; }
  int64_t frames() const { return frames_; }
  // Every sample, interleaved stereo (music not yet rendered is rendered now).
  std::span<const int16_t> samples();
  // Frames rendered so far; all of them unless the clip is music still being rendered.
  int64_t renderedFrames() const;

  // Called as a playback starts: music renders its opening stretch (a short piece all of it).
  void PrepareToPlay();
  // Called each frame while a playback is `playedSeconds` in: music renders on toward a lead
  // ahead of it, a bounded stretch per call, and at least twice what a frame plays.
  void RenderAheadOf(double playedSeconds);
  // The samples as the mixer plays them; points into this clip; null until prepared.
  Mix_Chunk* chunk() const;

 private:
  AudioClip(std::string path, std::vector<int16_t> samples);
  AudioClip(std::string path, std::unique_ptr<MusicStream> stream);
  void RenderUntil(int64_t frame);

  struct FreeSamples {
    void operator()(int16_t* samples) const { std::free(samples); }
  };

  std::string path_;
  // Effects and WAV files.
  std::vector<int16_t> samples_;
  // Music, allocated zeroed when first played: fresh pages cost nothing until rendered into.
  std::unique_ptr<int16_t, FreeSamples> streamed_;
  int64_t frames_ = 0;
  std::unique_ptr<MusicStream> stream_;
  std::unique_ptr<Mix_Chunk> chunk_;
};

}  // namespace engine
