#include "engine/audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/log/Log.h"
#include "engine/platform/internal/QuietStderr.h"

namespace engine {
namespace {

enum class DeviceState { Closed, Open, Failed };

DeviceState state = DeviceState::Closed;
// SDL's id of the device SDL_mixer opened; 0 when closed.
SDL_AudioDeviceID mixerDevice = 0;

// SDL_mixer keeps its device id to itself; ours is the one device of the process that plays.
SDL_AudioDeviceID FindMixerDevice() {
  for (SDL_AudioDeviceID id = 1; id <= 32; ++id) {
    if (SDL_GetAudioDeviceStatus(id) == SDL_AUDIO_PLAYING) return id;
  }
  return 0;
}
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
  mixerDevice = FindMixerDevice();
  state = DeviceState::Open;
  return true;
}

std::string AudioDevice::DriverName() {
  const char* driver = state == DeviceState::Open ? SDL_GetCurrentAudioDriver() : nullptr;
  return driver != nullptr ? driver : "off";
}

bool AudioDevice::OpenHeld() {
  if (state != DeviceState::Closed) return state == DeviceState::Open;
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  const bool opened = Open();
  SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  // A paused device never calls the mixer, so no channel advances.
  if (opened && mixerDevice != 0) SDL_PauseAudioDevice(mixerDevice, 1);
  return opened;
}

void AudioDevice::Close() {
  if (state == DeviceState::Open) {
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    for (uint32_t& g : generations) ++g;
  }
  mixerDevice = 0;
  state = DeviceState::Closed;
}

bool AudioDevice::IsOpen() { return state == DeviceState::Open; }

AudioChannel AudioDevice::Play(AudioClip& clip, bool loop, float volume) {
  if (state != DeviceState::Open) return {};
  clip.PrepareToPlay();
  if (clip.chunk() == nullptr) return {};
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
  if (!Owns(c)) return;
  // SDL_mixer marks a channel paused with the tick it paused at: a pause at tick 0, in SDL's
  // first millisecond, would leave it playing.
  while (SDL_GetTicks() == 0) SDL_Delay(1);
  Mix_Pause(c.channel);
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

void AudioDevice::LockMixer() {
  if (mixerDevice != 0) SDL_LockAudioDevice(mixerDevice);
}

void AudioDevice::UnlockMixer() {
  if (mixerDevice != 0) SDL_UnlockAudioDevice(mixerDevice);
}

}  // namespace engine
