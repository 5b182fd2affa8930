/*
 * Makes sprites, either by looking up a frame in a loaded sheet or by checking a texture region,
 * and answers two questions about their texels. Those answers are worked out on first use and kept
 * in mutable members, which holds because the texture and rectangle are set only in Create.
 */
#include "engine/render/Sprite.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/render/SpriteSheet.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::LoadResource(std::string_view path) {
  // "props/crate#open" asks for frame "open" of "props/crate"; without a '#' the whole path is the
  // file and its first frame is returned.
  const size_t hash = path.find('#');
  const std::string_view file = path.substr(0, hash);
  std::shared_ptr<SpriteSheet> sheet = SpriteSheet::LoadResource(file);
  if (!sheet) return nullptr;
  if (hash == std::string_view::npos) return sheet->frames().front();
  const std::string_view frame = path.substr(hash + 1);
  if (std::shared_ptr<Sprite> sprite = sheet->Find(frame)) return sprite;
  Log::Error("[Sprite] " + std::string(file) + ": no frame named \"" + std::string(frame) + "\"");
  return nullptr;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, RectInt rect, Vector2 pivot,
                                       float pixelsPerUnit, std::string path) {
  // The rectangle must lie wholly inside the texture, since the texel scans below index by it
  // without checking again.
  if (!texture || pixelsPerUnit <= 0.0f || rect.w <= 0 || rect.h <= 0 || rect.x < 0 || rect.y < 0 ||
      rect.x + rect.w > texture->width() || rect.y + rect.h > texture->height()) {
    Log::Error("[Sprite] Create: the rectangle, texture or pixels per unit is invalid" +
               (path.empty() ? std::string() : " for " + path));
    return nullptr;
  }
  auto sprite = std::make_shared<Sprite>();
  sprite->path_ = std::move(path);
  sprite->texture_ = std::move(texture);
  sprite->rect_ = rect;
  sprite->pivot_ = pivot;
  sprite->pixelsPerUnit_ = pixelsPerUnit;
  return sprite;
}

bool Sprite::IsMirrorSymmetric(bool leftToRight) const {
  int8_t& known = symmetric_[leftToRight ? 0 : 1];
  if (known < 0) {
    const std::vector<uint32_t>& pixels = texture_->pixels();
    const int stride = texture_->width();
    auto at = [&](int x, int y) { return pixels[static_cast<size_t>((rect_.y + y) * stride + rect_.x + x)]; };
    // Too few stored pixels count as not symmetric, which also keeps `at` from reading past the
    // end.
    bool same = pixels.size() >= static_cast<size_t>(stride) * static_cast<size_t>(texture_->height());
    for (int y = 0; same && y < rect_.h; ++y) {
      for (int x = 0; same && x < rect_.w; ++x) {
        // In a row 5 wide, x 0 is compared with 4, 1 with 3, and 2 with itself.
        same = leftToRight ? at(x, y) == at(rect_.w - 1 - x, y) : at(x, y) == at(x, rect_.h - 1 - y);
      }
    }
    known = same ? 1 : 0;
  }
  return known == 1;
}

const Sprite::Border& Sprite::border() const {
  if (borderKnown_) return border_;
  borderKnown_ = true;
  const std::vector<uint32_t>& pixels = texture_->pixels();
  const int stride = texture_->width();
  // Without pixels (none kept), the whole sprite counts as its inside.
  border_.inner = {0, 0, rect_.w, rect_.h};
  // This result is remembered too, with colour left at 0.
  if (pixels.size() < static_cast<size_t>(stride) * static_cast<size_t>(texture_->height())) return border_;
  auto at = [&](int x, int y) { return pixels[static_cast<size_t>((rect_.y + y) * stride + rect_.x + x)]; };
  border_.colour = at(0, 0);
  // The limits start inside out, so the first differing texel sets all four; x1 still at -1
  // afterwards means there was none.
  int x0 = rect_.w, y0 = rect_.h, x1 = -1, y1 = -1;
  for (int y = 0; y < rect_.h; ++y) {
    for (int x = 0; x < rect_.w; ++x) {
      if (at(x, y) == border_.colour) continue;
      x0 = std::min(x0, x);
      x1 = std::max(x1, x);
      y0 = std::min(y0, y);
      y1 = std::max(y1, y);
    }
  }
  // The limits are inclusive, hence the + 1: x0 2 and x1 5 give a width of 4.
  border_.inner = x1 < 0 ? RectInt{} : RectInt{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
  return border_;
}

}  // namespace engine
