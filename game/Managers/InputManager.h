#pragma once

#include "framework/CustomUtils/SingletonMono.h"

namespace Scarrow {

// Turns keyboard and gamepad input into the event hub's CharacterJump and CharacterMove,
// every frame: jump first, then the held direction (left wins), then 0 on a release.
// Space or the gamepad's south button jumps; A, the left arrow, the d-pad or the stick
// pushed left move left; D, the right arrow, the d-pad or the stick pushed right move right.
class InputManager : public CustomUtils::SingletonMono<InputManager> {
 public:
  void Update() override;

 private:
  // The stick's direction last frame (-1, 0, +1): the stick has no release of its own.
  int _lastStickDirection = 0;
};

}  // namespace Scarrow
