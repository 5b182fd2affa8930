#pragma once

#include <string_view>

namespace Scarrow {

// What gameplay asks of the audio module (the kit's AudioManager), found through ModuleLinks;
// with none registered gameplay is silent.
class GameplayAudio {
 public:
  virtual ~GameplayAudio() = default;
  virtual void PlaySound(std::string_view audioId, float volume, int layer) = 0;
  virtual void PlayWalkingSound() = 0;
  virtual void StopWalkingSound() = 0;
  virtual bool IsEnableVibrate() const = 0;
};

}  // namespace Scarrow
