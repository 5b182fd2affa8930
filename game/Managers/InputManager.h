#pragma once

#include "framework/CustomUtils/SingletonMono.h"

namespace Scarrow {

// Turns keyboard and gamepad input into the event hub's CharacterJump and CharacterMove,
// every frame: jump first, then the held direction (left wins), then 0 on a release.
// The keys are ControlKeys' (by default Space, Up or W jump; A or the left arrow move left; D or
// the right arrow move right); the gamepad's south button jumps, its d-pad or stick moves.
class InputManager : public CustomUtils::SingletonMono<InputManager> {
 public:
  void Update() override;

 private:
  // The stick's direction last frame (-1, 0, +1): the stick has no release of its own.
  int _lastStickDirection = 0;
};

}  // namespace Scarrow
