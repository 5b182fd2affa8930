/*
 * Keeps a list of the live sprite renderers and works out where each one's sprite lies in the
 * world. Constructors append and destructors erase, so the list holds plain pointers without
 * owning them.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/resources/ComponentRegistry.h"

namespace engine {
namespace {

// A function-local static exists from its first use, whatever order other files' globals are built
// in.
std::vector<SpriteRenderer*>& Registry() {
  static std::vector<SpriteRenderer*> all;
  return all;
}

uint64_t gNextSerial = 1;

}  // namespace

SpriteRenderer::SpriteRenderer() : serial_(gNextSerial++) { Registry().push_back(this); }

SpriteRenderer::~SpriteRenderer() {
  auto& all = Registry();
  // std::remove keeps the others in order, so the list stays in creation order.
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

const std::vector<SpriteRenderer*>& SpriteRenderer::All() { return Registry(); }

bool SpriteRenderer::GetWorldCorners(std::array<Vector2, 4>& corners) const {
  if (!sprite_ || transform() == nullptr) return false;
  const Vector2 size = sprite_->size();
  const Vector2 pivot = sprite_->pivot();
  // The pivot is the local origin: a width of 2 with pivot.x 0.25 gives left -0.5 and right 1.5.
  float left = -pivot.x * size.x;
  float right = (1.0f - pivot.x) * size.x;
  float bottom = -pivot.y * size.y;
  float top = (1.0f - pivot.y) * size.y;
  // Negating both edges mirrors about the pivot: -0.5 and 1.5 become 0.5 and -1.5. Left may now
  // exceed right, but each corner still belongs to the same texel corner.
  if (flipX_) {
    left = -left;
    right = -right;
  }
  if (flipY_) {
    top = -top;
    bottom = -bottom;
  }
  const Affine2D world = transform()->localToWorldMatrix();
  corners = {world.Apply({left, top}), world.Apply({right, top}), world.Apply({right, bottom}),
             world.Apply({left, bottom})};
  return true;
}

Rect SpriteRenderer::bounds() const {
  std::array<Vector2, 4> c;
  if (!GetWorldCorners(c)) return {};
  // Rotation or mirroring can put any corner at an extreme, so all four are compared.
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (const Vector2& p : c) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

void SpriteRenderer::DescribeFields(FieldList<SpriteRenderer>& fields) {
  fields.Field("sprite", &SpriteRenderer::sprite_)
      .Field("color", &SpriteRenderer::color_)
      .Field("sortingOrder", &SpriteRenderer::sortingOrder_)
      .Field("flipX", &SpriteRenderer::flipX_)
      .Field("flipY", &SpriteRenderer::flipY_);
}

}  // namespace engine

GRINDLEBY_COMPONENT(engine::SpriteRenderer)
