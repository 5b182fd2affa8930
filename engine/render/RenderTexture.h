#pragma once

#include <memory>

#include "engine/render/Texture.h"

struct SDL_Texture;

namespace engine {

class Graphics;

// An offscreen target: drawing between Begin and End lands in it instead of the frame, and
// ToTexture copies the result out (a captured background behind a popup).
class RenderTexture {
 public:
  RenderTexture(Graphics& graphics, int width, int height);
  ~RenderTexture();
  RenderTexture(const RenderTexture&) = delete;
  RenderTexture& operator=(const RenderTexture&) = delete;

  bool valid() const { return target_ != nullptr; }
  int width() const { return width_; }
  int height() const { return height_; }

  // Sends drawing here until End, which returns to the target that was current.
  void Begin();
  void End();
  // The pixels drawn so far, as a texture of their own; nullptr on failure.
  std::shared_ptr<Texture> ToTexture();

  // Draws the main camera's view (and, when asked, the screen layers) at the size of the
  // graphics' target into a new texture.
  static std::shared_ptr<Texture> CaptureView(Graphics& graphics, bool includeScreenLayers = false);

 private:
  Graphics& graphics_;
  SDL_Texture* target_ = nullptr;
  SDL_Texture* previous_ = nullptr;
  bool active_ = false;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace engine
