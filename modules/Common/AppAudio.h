#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Ossel {

// What the app's start sequence asks of the audio module: start it, read its vibration
// switch and start the music. The audio module registers itself here when it is created;
// with none registered the start sequence skips its audio steps.
class AppAudio {
 public:
  virtual ~AppAudio() = default;
  virtual void Init(const std::vector<std::string>& regularAudioIds) = 0;
  virtual bool IsEnableVibrate() const = 0;
  virtual void PlayBackgroundMusic(std::string_view audioId) = 0;

  static AppAudio* Instance() { return instance_; }
  static void Register(AppAudio* audio) { instance_ = audio; }
  static void Unregister(AppAudio* audio) {
    if (instance_ == audio) instance_ = nullptr;
  }

 private:
  static inline AppAudio* instance_ = nullptr;
};

}  // namespace Ossel
