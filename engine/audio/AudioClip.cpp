#include "engine/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstring>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/SoundRenderer.h"
#include "engine/audio/SoundScript.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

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
  const std::filesystem::path file = Resources::ResolvePath(path, {".sound", ".wav"});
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
  return AudioClip::FromSamples(std::string(path), SoundRenderer::Render(script));
}

}  // namespace

AudioClip::AudioClip(std::string path, std::vector<int16_t> samples)
    : path_(std::move(path)), samples_(std::move(samples)), chunk_(std::make_unique<Mix_Chunk>()) {
  // Our own chunk over our own samples (allocated = 0): the mixer never frees them.
  chunk_->allocated = 0;
  chunk_->abuf = reinterpret_cast<Uint8*>(samples_.data());
  chunk_->alen = static_cast<Uint32>(samples_.size() * sizeof(int16_t));
  chunk_->volume = MIX_MAX_VOLUME;
}

AudioClip::~AudioClip() { AudioDevice::StopClip(*this); }

std::shared_ptr<AudioClip> AudioClip::LoadResource(std::string_view path) {
  auto& cache = Cache();
  if (auto it = cache.find(path); it != cache.end()) {
    if (auto clip = it->second.lock()) return clip;
  }
  std::shared_ptr<AudioClip> clip = LoadUncached(path);
  if (clip) cache[std::string(path)] = clip;
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromSoundScript(std::string_view name, std::string_view text) {
  SoundScript script;
  SoundScriptError error;
  if (!ParseSoundScript(text, script, error)) {
    Log::Warning("[Audio] " + std::string(name) + ":" + std::to_string(error.line) + ": " + error.reason);
    return nullptr;
  }
  return FromSamples(std::string(name), SoundRenderer::Render(script));
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<int16_t> stereoSamples) {
  if (stereoSamples.size() % 2 != 0) stereoSamples.pop_back();
  return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), std::move(stereoSamples)));
}

}  // namespace engine
