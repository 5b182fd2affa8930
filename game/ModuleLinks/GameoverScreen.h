#pragma once

namespace Scarrow {

// What gameplay asks of the game-over screen's module, found through ModuleLinks; with none
// registered (the stand-alone level scene, or before the screen exists) the end of a death
// shows nothing.
class GameoverScreen {
 public:
  virtual ~GameoverScreen() = default;
  // Opens the game-over screen (the end of a death in the main scene).
  virtual void ShowUI() = 0;
};

}  // namespace Scarrow
