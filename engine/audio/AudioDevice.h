#pragma once

#include <cstdint>
#include <string>

namespace engine {

class AudioClip;

// One playback on a mixer channel. The generation tells a playback from a later one that reused
// the channel, so a stale handle never stops or changes someone else's sound.
struct AudioChannel {
  int channel = -1;
  uint32_t generation = 0;
  explicit operator bool() const { return channel >= 0; }
};

// The SDL_mixer output: 44.1 kHz, 16-bit stereo, a fixed set of mixing channels. When no device
// opens (no sound card, no driver) it logs one line and every call plays nothing.
// Main thread only; no callback of ours runs on the audio thread.
class AudioDevice {
 public:
  static constexpr int kSampleRate = 44100;
  static constexpr int kOutputChannels = 2;
  static constexpr int kMixingChannels = 32;

  // Opens the output; true when open. After a failure it stays closed until Close.
  static bool Open();
  // Opens SDL's silent "dummy" output whatever the environment names, with its mixer held
  // still: a playback ends only when told to, never because real time passed. For tests,
  // whose mixer state then depends on neither the machine's audio nor its load.
  static bool OpenHeld();
  static void Close();
  static bool IsOpen();
  // The SDL audio driver in use ("pulseaudio", "dummy"), or "off".
  static std::string DriverName();

  // Starts `clip` on a free channel, repeating forever when `loop`; volume in 0…1.
  // An empty channel when closed or every channel is busy.
  static AudioChannel Play(AudioClip& clip, bool loop, float volume);
  static void Stop(AudioChannel channel);
  static void Pause(AudioChannel channel);
  static void Resume(AudioChannel channel);
  static void SetVolume(AudioChannel channel, float volume);
  // The mixer's own view (it advances in real time): this playback is still sounding or paused.
  static bool IsSounding(AudioChannel channel);
  // Mixer channels sounding right now.
  static int BusyChannelCount();
  // Stops every channel that plays `clip`; a clip calls this before its samples go away.
  static void StopClip(const AudioClip& clip);
  // Keep the mixer from running between the two, while samples it may play are written.
  static void LockMixer();
  static void UnlockMixer();
};

}  // namespace engine
