#pragma once

#include <array>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/Texture.h"

struct SDL_Renderer;

namespace engine {

class Graphics;

// Something drawn in screen space after the world, lowest order first (UI canvases).
class ScreenLayer {
 public:
  virtual ~ScreenLayer() = default;
  virtual int ScreenOrder() const = 0;
  virtual void DrawScreen(Graphics& graphics) = 0;
};

// The frame's drawing surface over an SDL renderer (the window's, or a software one when headless).
// Screen coordinates are output pixels with the origin at the top left.
class Graphics {
 public:
  using Quad = std::array<Vector2, 4>;  // top-left, top-right, bottom-right, bottom-left

  explicit Graphics(SDL_Renderer* renderer);
  ~Graphics();
  Graphics(const Graphics&) = delete;
  Graphics& operator=(const Graphics&) = delete;

  // The graphics the current frame draws into; nullptr when nothing renders.
  static Graphics* Current();

  SDL_Renderer* renderer() const { return renderer_; }
  int width() const;
  int height() const;

  // Draws the `source` region of `texture` onto `corners`, tinted (alpha included).
  void DrawQuad(Texture& texture, RectInt source, const Quad& corners, Color tint);
  void FillQuad(const Quad& corners, Color color);
  void FillRect(Rect screenRect, Color color);
  // Restricts drawing to `screenRect` until the matching PopClip (nested clips intersect).
  void PushClip(Rect screenRect);
  void PopClip();

  int drawCalls() const { return drawCalls_; }
  void ResetStats() { drawCalls_ = 0; }

  static void AddScreenLayer(ScreenLayer* layer);
  static void RemoveScreenLayer(ScreenLayer* layer);
  static const std::vector<ScreenLayer*>& ScreenLayers();

 private:
  SDL_Renderer* renderer_ = nullptr;
  std::vector<Rect> clips_;
  int drawCalls_ = 0;
  Graphics* previous_ = nullptr;
};

}  // namespace engine
