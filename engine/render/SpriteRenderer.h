#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/Sprite.h"
#include "engine/resources/FieldList.h"

namespace engine {

// Draws a sprite with its transform's full world matrix (position, z rotation, scale; a
// negative scale mirrors it), tinted, in sorting order (ties: creation order).
class SpriteRenderer : public Component {
 public:
  SpriteRenderer();
  ~SpriteRenderer() override;

  const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
  Color color() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  // Mirrors the sprite about its pivot, on top of any mirroring by negative scale.
  bool flipX() const { return flipX_; }
  void SetFlipX(bool flip) { flipX_ = flip; }
  bool flipY() const { return flipY_; }
  void SetFlipY(bool flip) { flipY_ = flip; }

  // The drawn corners in world units (top-left, top-right, bottom-right, bottom-left of the
  // sprite's pixels); false without a sprite.
  bool GetWorldCorners(std::array<Vector2, 4>& corners) const;
  // The world-space box around the drawn sprite; empty without a sprite.
  Rect bounds() const;

  // Increases with each renderer made; breaks sorting-order ties.
  uint64_t creationSerial() const { return serial_; }
  // Every live renderer, in creation order.
  static const std::vector<SpriteRenderer*>& All();

  static void DescribeFields(FieldList<SpriteRenderer>& fields);

 private:
  std::shared_ptr<Sprite> sprite_;
  Color color_ = Color::White();
  int sortingOrder_ = 0;
  bool flipX_ = false;
  bool flipY_ = false;
  uint64_t serial_ = 0;
};

}  // namespace engine
