#pragma once

namespace Scarrow {

// What gameplay asks of the game-over screen. Its module sits above the gameplay layer, so
// it registers itself here; with none registered (the stand-alone level scene, or before
// the screen exists) the end of a death shows nothing.
class GameoverScreen {
 public:
  virtual ~GameoverScreen() = default;
  // Opens the game-over screen (the end of a death in the main scene).
  virtual void ShowUI() = 0;

  // The registered screen, or nullptr.
  static GameoverScreen* Instance() { return instance_; }
  static void Register(GameoverScreen* screen) { instance_ = screen; }
  static void Unregister(GameoverScreen* screen) {
    if (instance_ == screen) instance_ = nullptr;
  }

 private:
  static inline GameoverScreen* instance_ = nullptr;
};

}  // namespace Scarrow
