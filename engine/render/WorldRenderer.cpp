/*
 * Turns the active sprite renderers of the camera's scene into screen quads and draws them back to
 * front. RenderView gathers and sorts the entries, projects their corners, culls what lies outside
 * the target and tries the cheaper drawing paths before a plain textured quad. Render picks the
 * main camera, tells it the target size and adds the screen layers last, so they cover the world.
 * The helpers rely on one corner order: 0 top left, 1 top right, 2 bottom right, 3 bottom left for
 * an unmirrored upright sprite.
 */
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
  // Exact comparison is enough here: a quad that is even slightly rotated fails it and keeps its
  // corners.
  const bool axisAligned = q[0].y == q[1].y && q[2].y == q[3].y && q[0].x == q[3].x && q[1].x == q[2].x;
  if (!axisAligned) return;
  // Corner 0 to the right of corner 1 means a horizontal flip. Swapping the left and right corners
  // of both rows undoes it without moving the quad.
  if (q[1].x < q[0].x && sprite.IsMirrorSymmetric(true)) {
    std::swap(q[0], q[1]);
    std::swap(q[2], q[3]);
  }
  if (q[3].y < q[0].y && sprite.IsMirrorSymmetric(false)) {
    std::swap(q[0], q[3]);
    std::swap(q[1], q[2]);
  }
}

// Blending a big sprite texel by texel is the software renderer's dearest work. A large upright
// sprite with a border of one colour (the darkness round a small window of light) has that
// border filled as plain rectangles and only the texels inside it drawn from the texture.
bool DrawWithFilledBorder(Graphics& graphics, const Sprite& sprite, const Graphics::Quad& q, Color tint) {
  constexpr float kWorthItArea = 256.0f * 256.0f;  // screen pixels
  const bool upright = q[0].y == q[1].y && q[2].y == q[3].y && q[0].x == q[3].x && q[1].x == q[2].x &&
                       q[1].x > q[0].x && q[3].y > q[0].y;
  // The mirrored case is refused too, since the strips below need positive widths and heights.
  if (!upright || (q[1].x - q[0].x) * (q[3].y - q[0].y) < kWorthItArea) return false;
  const RectInt rect = sprite.rect();
  const Sprite::Border& border = sprite.border();
  const RectInt in = border.inner;
  // The inner part may cover at most a quarter of the sprite: in a 100x100 sprite, 50x50 goes on
  // (10000 > 10000 is false) and 51x50 is left to the plain path.
  if (in.w * in.h * 4 > rect.w * rect.h) return false;  // mostly inside: nothing to gain
  const float x0 = q[0].x, y0 = q[0].y, x1 = q[1].x, y1 = q[3].y;
  const float perTexelX = (x1 - x0) / static_cast<float>(rect.w);
  const float perTexelY = (y1 - y0) / static_cast<float>(rect.h);
  const uint32_t c = border.colour;
  // The colour is 0xRRGGBBAA. Each channel is scaled to 0…1 and multiplied by the tint, so
  // 0xFF000080 with a white tint gives red 1 and alpha about 0.5.
  const Color fill{static_cast<float>(c >> 24) / 255.0f * tint.r, static_cast<float>((c >> 16) & 0xFF) / 255.0f * tint.g,
                   static_cast<float>((c >> 8) & 0xFF) / 255.0f * tint.b, static_cast<float>(c & 0xFF) / 255.0f * tint.a};
  // No inner texels means the sprite is one colour throughout, so a single rectangle covers it.
  if (in.w == 0 || in.h == 0) {
    graphics.FillPixelRect({x0, y0, x1 - x0, y1 - y0}, fill);
    return true;
  }
  // Texel edges map to screen edges. With x0 = 100, 8 pixels per texel, in.x = 24 and in.w = 16,
  // the inner part runs from 292 to 420.
  const float ix0 = x0 + static_cast<float>(in.x) * perTexelX;
  const float ix1 = x0 + static_cast<float>(in.x + in.w) * perTexelX;
  const float iy0 = y0 + static_cast<float>(in.y) * perTexelY;
  const float iy1 = y0 + static_cast<float>(in.y + in.h) * perTexelY;
  // The top and bottom strips take the full width and the side strips only the inner height. They
  // meet without overlapping, because a translucent border would show darker or denser where it
  // was blended twice.
  graphics.FillPixelRect({x0, y0, x1 - x0, iy0 - y0}, fill);
  graphics.FillPixelRect({x0, iy1, x1 - x0, y1 - iy1}, fill);
  graphics.FillPixelRect({x0, iy0, ix0 - x0, iy1 - iy0}, fill);
  graphics.FillPixelRect({ix1, iy0, x1 - ix1, iy1 - iy0}, fill);
  // `in` is relative to the sprite, so the sprite's own offset in the texture is added.
  graphics.DrawQuad(*sprite.texture(), RectInt{rect.x + in.x, rect.y + in.y, in.w, in.h},
                    Graphics::Quad{Vector2{ix0, iy0}, Vector2{ix1, iy0}, Vector2{ix1, iy1}, Vector2{ix0, iy1}}, tint);
  return true;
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

  // Clearing keeps the capacity, which later frames reuse.
  sorted_.clear();
  const Scene* scene = camera.gameObject() != nullptr ? camera.gameObject()->scene() : nullptr;
  for (SpriteRenderer* renderer : SpriteRenderer::All()) {
    if (!renderer->sprite() || !renderer->isActiveAndEnabled() || renderer->gameObject()->scene() != scene) continue;
    sorted_.push_back({renderer->sortingOrder(), renderer->creationSerial(), renderer});
  }
  // std::sort does not preserve the order of equal elements, so the serial settles ties and keeps
  // overlapping sprites from flickering between frames.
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
    // The bounds start inverted at the view's edges. With width 320, a sprite spanning 330 to 350
    // leaves x0 at 320 and is culled below; one wholly to the left leaves x1 at 0.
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
    // Comes before the border fill, which accepts only unmirrored quads.
    UnmirrorSymmetric(screen, sprite);
    if (!DrawWithFilledBorder(graphics, sprite, screen, renderer.color())) {
      graphics.DrawQuad(*sprite.texture(), sprite.rect(), screen, renderer.color());
    }
    ++spritesDrawn_;
  }
}

void RenderWorld(Graphics& graphics) {
  static WorldRenderer renderer;
  renderer.Render(graphics);
}

}  // namespace engine
