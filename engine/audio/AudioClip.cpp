#include "engine/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/internal/MusicStream.h"
#include "engine/audio/internal/SoundRenderer.h"
#include "engine/audio/SoundScript.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

const std::initializer_list<std::string_view> kExtensions = {".sound", ".wav"};

// Clips by resource path while someone holds them; reloaded after the last holder lets go.
std::map<std::string, std::weak_ptr<AudioClip>, std::less<>>& Cache() {
  static std::map<std::string, std::weak_ptr<AudioClip>, std::less<>> cache;
  return cache;
}

bool ReadFile(const std::filesystem::path& file, std::string& out) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::ostringstream text;
  text << in.rdbuf();
  out = std::move(text).str();
  return !in.bad();
}

// Any WAV SDL reads, converted to our 16-bit stereo 44.1 kHz.
bool DecodeWav(const std::filesystem::path& file, std::vector<int16_t>& out, std::string& reason) {
  SDL_AudioSpec spec;
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  if (SDL_LoadWAV(file.string().c_str(), &spec, &buffer, &length) == nullptr) {
    reason = std::string("not a readable WAV file (") + SDL_GetError() + ")";
    return false;
  }
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, 2, AudioClip::kSampleRate) < 0) {
    reason = std::string("unsupported WAV format (") + SDL_GetError() + ")";
    SDL_FreeWAV(buffer);
    return false;
  }
  std::vector<Uint8> work(static_cast<size_t>(length) * static_cast<size_t>(cvt.len_mult));
  if (length > 0) std::memcpy(work.data(), buffer, length);
  SDL_FreeWAV(buffer);
  cvt.buf = work.data();
  cvt.len = static_cast<int>(length);
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
    reason = std::string("WAV conversion failed (") + SDL_GetError() + ")";
    return false;
  }
  const size_t bytes = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : length;
  out.assign(bytes / sizeof(int16_t) / 2 * 2, 0);
  std::memcpy(out.data(), work.data(), out.size() * sizeof(int16_t));
  if (out.empty()) {
    reason = "the WAV file holds no samples";
    return false;
  }
  return true;
}

std::shared_ptr<AudioClip> LoadUncached(std::string_view path) {
  const std::filesystem::path file = Resources::ResolvePath(path, kExtensions);
  if (file.empty()) {
    Log::Warning("[Audio] no sound \"" + std::string(path) + "\" (tried .sound and .wav below " +
                 Resources::Root().string() + ")");
    return nullptr;
  }
  const std::string where = file.string();
  if (file.extension() == ".wav") {
    std::vector<int16_t> samples;
    std::string reason;
    if (!DecodeWav(file, samples, reason)) {
      Log::Warning("[Audio] " + where + ": " + reason);
      return nullptr;
    }
    return AudioClip::FromSamples(std::string(path), std::move(samples));
  }
  std::string text;
  if (!ReadFile(file, text)) {
    Log::Warning("[Audio] " + where + ": cannot be read");
    return nullptr;
  }
  SoundScript script;
  SoundScriptError error;
  if (!ParseSoundScript(text, script, error)) {
    Log::Warning("[Audio] " + where + ":" + std::to_string(error.line) + ": " + error.reason);
    return nullptr;
  }
  return script.kind == SoundScript::Kind::Music ? AudioClip::FromMusic(std::string(path), script.music)
                                                  : AudioClip::FromSamples(std::string(path), SoundRenderer::Render(script));
}

// Music renders this much when it starts, so the mixer has samples at once; a piece no longer
// than twice the lead renders whole then, before the mixer can reach its wrapped-round start.
constexpr double kOpeningSeconds = 0.25;
// How far ahead of the playing position music is kept rendered: the mixer runs on real time
// and a slow frame must not let it catch up.
constexpr double kLeadSeconds = 2.0;
// The most music rendered in one frame while it catches up with the lead.
constexpr double kMaxSecondsPerFrame = 0.1;
// The least rendered in a frame, twice what a frame plays: the simulation clock may fall behind
// the mixer's real time (frames dropped after a stall), and this gains on it until all is rendered.
constexpr double kLeastSecondsPerFrame = 2.0 / 60.0;

int64_t SecondsToFrames(double seconds) { return static_cast<int64_t>(seconds * AudioClip::kSampleRate); }

// Our own chunk over our own samples (allocated = 0): the mixer never frees them.
void PointChunkAt(Mix_Chunk& chunk, std::span<int16_t> samples) {
  chunk.allocated = 0;
  chunk.abuf = reinterpret_cast<Uint8*>(samples.data());
  chunk.alen = static_cast<Uint32>(samples.size() * sizeof(int16_t));
  chunk.volume = MIX_MAX_VOLUME;
}

}  // namespace

AudioClip::AudioClip(std::string path, std::vector<int16_t> samples)
    : path_(std::move(path)),
      samples_(std::move(samples)),
      frames_(static_cast<int64_t>(samples_.size() / 2)),
      chunk_(std::make_unique<Mix_Chunk>()) {
  PointChunkAt(*chunk_, samples_);
}

AudioClip::AudioClip(std::string path, std::unique_ptr<MusicStream> stream)
    : path_(std::move(path)), frames_(stream->frames()), stream_(std::move(stream)), chunk_(std::make_unique<Mix_Chunk>()) {}

AudioClip::~AudioClip() { AudioDevice::StopClip(*this); }

Mix_Chunk* AudioClip::chunk() const { return chunk_->abuf != nullptr ? chunk_.get() : nullptr; }

std::span<const int16_t> AudioClip::samples() {
  if (!stream_) return samples_;
  RenderUntil(frames_);
  return {streamed_.get(), static_cast<size_t>(frames_) * 2};
}

int64_t AudioClip::renderedFrames() const { return stream_ ? stream_->rendered() : frames_; }

void AudioClip::PrepareToPlay() {
  if (!stream_) return;
  const int64_t opening = SecondsToFrames(kOpeningSeconds);
  RenderUntil(frames_ <= 2 * SecondsToFrames(kLeadSeconds) ? frames_ : opening);
}

void AudioClip::RenderAheadOf(double playedSeconds) {
  if (!stream_ || stream_->rendered() >= frames_) return;
  const int64_t rendered = stream_->rendered();
  const int64_t wanted =
      std::max(SecondsToFrames(playedSeconds + kLeadSeconds), rendered + SecondsToFrames(kLeastSecondsPerFrame));
  RenderUntil(std::min(wanted, rendered + SecondsToFrames(kMaxSecondsPerFrame)));
}

void AudioClip::RenderUntil(int64_t frame) {
  if (!stream_ || frame <= stream_->rendered()) return;
  if (!streamed_) {
    streamed_.reset(static_cast<int16_t*>(std::calloc(static_cast<size_t>(frames_) * 2, sizeof(int16_t))));
    if (!streamed_) {
      Log::Warning("[Audio] " + path_ + ": no memory for " + std::to_string(frames_) + " frames; it plays silent");
      stream_.reset();
      return;
    }
    PointChunkAt(*chunk_, {streamed_.get(), static_cast<size_t>(frames_) * 2});
  }
  // The mixer may be playing the samples before these; it must not run while they are written.
  AudioDevice::LockMixer();
  stream_->RenderUntil(frame, {streamed_.get(), static_cast<size_t>(frames_) * 2});
  AudioDevice::UnlockMixer();
}

std::shared_ptr<AudioClip> AudioClip::LoadResource(std::string_view path) {
  auto& cache = Cache();
  if (auto it = cache.find(path); it != cache.end()) {
    if (auto clip = it->second.lock()) return clip;
  }
  std::shared_ptr<AudioClip> clip = LoadUncached(path);
  if (clip) cache[std::string(path)] = clip;
  return clip;
}

bool AudioClip::Exists(std::string_view path) { return !Resources::ResolvePath(path, kExtensions).empty(); }

std::shared_ptr<AudioClip> AudioClip::FromSoundScript(std::string_view name, std::string_view text) {
  SoundScript script;
  SoundScriptError error;
  if (!ParseSoundScript(text, script, error)) {
    Log::Warning("[Audio] " + std::string(name) + ":" + std::to_string(error.line) + ": " + error.reason);
    return nullptr;
  }
  return script.kind == SoundScript::Kind::Music ? FromMusic(std::string(name), script.music)
                                                  : FromSamples(std::string(name), SoundRenderer::Render(script));
}

std::shared_ptr<AudioClip> AudioClip::FromMusic(std::string name, const MusicParams& music) {
  return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), std::make_unique<MusicStream>(music)));
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<int16_t> stereoSamples) {
  if (stereoSamples.size() % 2 != 0) stereoSamples.pop_back();
  return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), std::move(stereoSamples)));
}

}  // namespace engine
