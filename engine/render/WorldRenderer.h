#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class Camera;
class Graphics;
class SpriteRenderer;

// Draws a frame: the main camera's background and every active sprite renderer of the camera's
// scene by sorting order (ties: creation order), then the screen layers. Reuses its buffers, so
// a steady frame does not allocate.
class WorldRenderer {
 public:
  // The main camera's view, then the screen layers; black behind the layers when no camera.
  void Render(Graphics& graphics);
  // Only the world as `camera` sees it, sized to the graphics' target.
  void RenderView(Graphics& graphics, const Camera& camera);

  // Sprites drawn by the last render (after culling).
  int spritesDrawn() const { return spritesDrawn_; }

 private:
  struct Entry {
    int sortingOrder;
    uint64_t serial;
    SpriteRenderer* renderer;
  };
  std::vector<Entry> sorted_;
  int spritesDrawn_ = 0;
};

// Renders the frame with one shared WorldRenderer.
void RenderWorld(Graphics& graphics);

}  // namespace engine
