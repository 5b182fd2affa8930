#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/Texture.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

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
// Consecutive quads of one texture are batched into one draw call; anything that changes the
// renderer's state (a clip, a target, reading pixels) flushes the batch first.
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
  // The same through the renderer's own rectangle fill, many times cheaper than a quad for a large
  // area on the software renderer; covers the pixels whose centres are inside.
  void FillPixelRect(Rect screenRect, Color color);
  // Restricts drawing to `screenRect` until the matching PopClip (nested clips intersect).
  void PushClip(Rect screenRect);
  void PopClip();

  // Sends drawing to `target` (a render-target texture) or, with nullptr, to the default target.
  void SetTarget(SDL_Texture* target);
  SDL_Texture* target() const;

  // Fills the whole target with `color`, ignoring clips.
  void Clear(Color color);
  // Submits the batched quads; call before using renderer() directly.
  void Flush();
  // The current target's pixels as 0xRRGGBBAA, row by row from the top; false on failure.
  bool ReadPixels(std::vector<uint32_t>& out);

  // Between these two calls nothing is drawn: every drawing call only adds what it would draw
  // to a fingerprint, so a frame can be compared with the last one before it is rendered.
  void BeginFingerprint();
  uint64_t EndFingerprint();

  int drawCalls() const { return drawCalls_ + (indices_.empty() ? 0 : 1); }
  void ResetStats() { drawCalls_ = 0; }

  static void AddScreenLayer(ScreenLayer* layer);
  static void RemoveScreenLayer(ScreenLayer* layer);
  static const std::vector<ScreenLayer*>& ScreenLayers();
  // Draws every registered screen layer by ScreenOrder (ties: registration order).
  void DrawScreenLayers();

  // Submits any batch that uses `texture`, which is about to be destroyed.
  static void FlushUsing(SDL_Texture* texture);

 private:
  void AddQuad(SDL_Texture* texture, const Quad& corners, const Vector2* uv, Color tint);
  // Cuts an axis-aligned rectangle and its source to the whole texels that show on the
  // screen; false when none do.
  bool CutToScreen(RectInt& source, Quad& corners) const;
  void ApplyClip();
  void Mix(const void* data, size_t size);

  SDL_Renderer* renderer_ = nullptr;
  std::vector<Rect> clips_;
  int drawCalls_ = 0;
  Graphics* previous_ = nullptr;
  bool clipEmpty_ = false;
  bool software_ = false;
  SDL_Texture* batchTexture_ = nullptr;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  bool fingerprinting_ = false;
  uint64_t fingerprint_ = 0;
};

}  // namespace engine
