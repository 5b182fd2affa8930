#include "engine/audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/log/Log.h"
#include "engine/platform/QuietStderr.h"

namespace engine {
namespace {

enum class DeviceState { Closed, Open, Failed };

DeviceState state = DeviceState::Closed;
std::array<uint32_t, AudioDevice::kMixingChannels> generations{};

bool Owns(AudioChannel c) {
  return state == DeviceState::Open && c.channel >= 0 && c.channel < AudioDevice::kMixingChannels &&
         generations[static_cast<size_t>(c.channel)] == c.generation;
}

int MixerVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

}  // namespace

bool AudioDevice::Open() {
  if (state != DeviceState::Closed) return state == DeviceState::Open;
  std::string failure;
  {
    // Without a sound card the drivers SDL tries print screens of their own complaints.
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      failure = SDL_GetError();
      // No allowed changes: SDL converts to the device, so clips stay in our one format.
    } else if (Mix_OpenAudioDevice(kSampleRate, AUDIO_S16SYS, kOutputChannels, 1024, nullptr, 0) != 0) {
      failure = Mix_GetError();
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
  }
  if (!failure.empty()) {
    Log::Warning("[Audio] Audio is off (" + failure + "); the game runs silent");
    state = DeviceState::Failed;
    return false;
  }
  Mix_AllocateChannels(kMixingChannels);
  state = DeviceState::Open;
  return true;
}

std::string AudioDevice::DriverName() {
  const char* driver = state == DeviceState::Open ? SDL_GetCurrentAudioDriver() : nullptr;
  return driver != nullptr ? driver : "off";
}

void AudioDevice::Close() {
  if (state == DeviceState::Open) {
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    for (uint32_t& g : generations) ++g;
  }
  state = DeviceState::Closed;
}

bool AudioDevice::IsOpen() { return state == DeviceState::Open; }

AudioChannel AudioDevice::Play(AudioClip& clip, bool loop, float volume) {
  if (state != DeviceState::Open || clip.chunk() == nullptr) return {};
  const int channel = Mix_PlayChannel(-1, clip.chunk(), loop ? -1 : 0);
  if (channel < 0 || channel >= kMixingChannels) return {};
  Mix_Volume(channel, MixerVolume(volume));
  return {channel, ++generations[static_cast<size_t>(channel)]};
}

void AudioDevice::Stop(AudioChannel c) {
  if (!Owns(c)) return;
  Mix_HaltChannel(c.channel);
  ++generations[static_cast<size_t>(c.channel)];
}

void AudioDevice::Pause(AudioChannel c) {
  if (Owns(c)) Mix_Pause(c.channel);
}

void AudioDevice::Resume(AudioChannel c) {
  if (Owns(c)) Mix_Resume(c.channel);
}

void AudioDevice::SetVolume(AudioChannel c, float volume) {
  if (Owns(c)) Mix_Volume(c.channel, MixerVolume(volume));
}

bool AudioDevice::IsSounding(AudioChannel c) { return Owns(c) && Mix_Playing(c.channel) != 0; }

int AudioDevice::BusyChannelCount() { return state == DeviceState::Open ? Mix_Playing(-1) : 0; }

void AudioDevice::StopClip(const AudioClip& clip) {
  if (state != DeviceState::Open || clip.chunk() == nullptr) return;
  for (int channel = 0; channel < kMixingChannels; ++channel) {
    if (Mix_GetChunk(channel) == clip.chunk() && Mix_Playing(channel)) {
      Mix_HaltChannel(channel);
      ++generations[static_cast<size_t>(channel)];
    }
  }
}

}  // namespace engine
