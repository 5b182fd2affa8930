#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/Texture.h"

namespace engine {

// A region of a texture with a pivot and a pixels-per-unit scale, loaded by path from our
// readable sprite format (pixel art as text with a palette).
class Sprite {
 public:
  static std::shared_ptr<Sprite> LoadResource(std::string_view path);
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, RectInt rect, Vector2 pivot,
                                        float pixelsPerUnit, std::string path = {});

  const std::string& ResourcePath() const { return path_; }
  const std::shared_ptr<Texture>& texture() const { return texture_; }
  RectInt rect() const { return rect_; }
  // Pivot in 0…1 of the rect, from the bottom-left corner.
  Vector2 pivot() const { return pivot_; }
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  // Nine-slice borders in pixels: the corners keep their size and the edges and centre stretch.
  struct Slice {
    int left = 0;
    int bottom = 0;
    int right = 0;
    int top = 0;
    bool empty() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
    bool operator==(const Slice&) const = default;
  };
  const Slice& slice() const { return slice_; }
  void SetSlice(Slice slice) { slice_ = slice; }
  // Size in world units.
  Vector2 size() const { return {rect_.w / pixelsPerUnit_, rect_.h / pixelsPerUnit_}; }
  // Whether the pixels read the same mirrored left to right (or top to bottom); worked out once.
  bool IsMirrorSymmetric(bool leftToRight) const;
  // The colour of the sprite's corner texel and the smallest rectangle (relative to rect()) that
  // holds every texel of another colour: empty for a sprite of one colour. Worked out once.
  struct Border {
    uint32_t colour = 0;  // 0xRRGGBBAA
    RectInt inner;
  };
  const Border& border() const;

 private:
  std::string path_;
  std::shared_ptr<Texture> texture_;
  RectInt rect_;
  Vector2 pivot_{0.5f, 0.5f};
  float pixelsPerUnit_ = 16.0f;
  Slice slice_;
  // -1 until worked out, then 0 or 1: left to right, top to bottom.
  mutable int8_t symmetric_[2] = {-1, -1};
  mutable bool borderKnown_ = false;
  mutable Border border_;
};

}  // namespace engine
