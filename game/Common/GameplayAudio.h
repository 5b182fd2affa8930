#pragma once

#include <string_view>

namespace Scarrow {

// What gameplay asks of the audio module. The module kit's AudioManager sits above the
// gameplay layer, so it registers itself here and gameplay never names it.
class GameplayAudio {
 public:
  virtual ~GameplayAudio() = default;
  virtual void PlaySound(std::string_view audioId, float volume, int layer) = 0;
  virtual void PlayWalkingSound() = 0;
  virtual void StopWalkingSound() = 0;
  virtual bool IsEnableVibrate() const = 0;

  // The registered audio module, or nullptr (then gameplay is silent).
  static GameplayAudio* Instance() { return instance_; }
  static void Register(GameplayAudio* audio) { instance_ = audio; }
  static void Unregister(GameplayAudio* audio) {
    if (instance_ == audio) instance_ = nullptr;
  }

 private:
  static inline GameplayAudio* instance_ = nullptr;
};

}  // namespace Scarrow
