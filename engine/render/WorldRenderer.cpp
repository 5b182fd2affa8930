#include "engine/render/WorldRenderer.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
namespace {

// The software renderer draws a mirrored rectangle on its slow path (several times the cost of
// a plain one for a screen-sized quad); a sprite that reads the same mirrored is drawn
// unmirrored instead, which is the same picture.
void UnmirrorSymmetric(Graphics::Quad& q, const Sprite& sprite) {
  const bool axisAligned = q[0].y == q[1].y && q[2].y == q[3].y && q[0].x == q[3].x && q[1].x == q[2].x;
  if (!axisAligned) return;
  if (q[1].x < q[0].x && sprite.IsMirrorSymmetric(true)) {
    std::swap(q[0], q[1]);
    std::swap(q[2], q[3]);
  }
  if (q[3].y < q[0].y && sprite.IsMirrorSymmetric(false)) {
    std::swap(q[0], q[3]);
    std::swap(q[1], q[2]);
  }
}

}  // namespace

void WorldRenderer::Render(Graphics& graphics) {
  Camera* camera = Camera::main();
  if (camera == nullptr) {
    spritesDrawn_ = 0;
    graphics.Clear(Color::Black());
  } else {
    camera->SetPixelSize(
        {static_cast<float>(graphics.width()), static_cast<float>(graphics.height())});
    RenderView(graphics, *camera);
  }
  graphics.DrawScreenLayers();
}

void WorldRenderer::RenderView(Graphics& graphics, const Camera& camera) {
  const float width = static_cast<float>(graphics.width());
  const float height = static_cast<float>(graphics.height());
  graphics.Clear(camera.backgroundColor());

  sorted_.clear();
  const Scene* scene = camera.gameObject() != nullptr ? camera.gameObject()->scene() : nullptr;
  for (SpriteRenderer* renderer : SpriteRenderer::All()) {
    if (!renderer->sprite() || !renderer->isActiveAndEnabled() || renderer->gameObject()->scene() != scene) continue;
    sorted_.push_back({renderer->sortingOrder(), renderer->creationSerial(), renderer});
  }
  std::sort(sorted_.begin(), sorted_.end(), [](const Entry& a, const Entry& b) {
    return a.sortingOrder != b.sortingOrder ? a.sortingOrder < b.sortingOrder : a.serial < b.serial;
  });

  const Affine2D worldToScreen = camera.WorldToScreenMatrix({width, height});
  spritesDrawn_ = 0;
  for (const Entry& entry : sorted_) {
    const SpriteRenderer& renderer = *entry.renderer;
    std::array<Vector2, 4> world;
    if (!renderer.GetWorldCorners(world)) continue;
    Graphics::Quad screen;
    float x0 = width, y0 = height, x1 = 0.0f, y1 = 0.0f;
    for (size_t i = 0; i < 4; ++i) {
      screen[i] = worldToScreen.Apply(world[i]);
      x0 = std::min(x0, screen[i].x);
      y0 = std::min(y0, screen[i].y);
      x1 = std::max(x1, screen[i].x);
      y1 = std::max(y1, screen[i].y);
    }
    if (x1 <= 0.0f || y1 <= 0.0f || x0 >= width || y0 >= height) continue;
    const Sprite& sprite = *renderer.sprite();
    UnmirrorSymmetric(screen, sprite);
    graphics.DrawQuad(*sprite.texture(), sprite.rect(), screen, renderer.color());
    ++spritesDrawn_;
  }
}

void RenderWorld(Graphics& graphics) {
  static WorldRenderer renderer;
  renderer.Render(graphics);
}

}  // namespace engine
