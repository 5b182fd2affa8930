#pragma once

#include <memory>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A sprite (or a plain colour when it has none) drawn over its rectangle: whole (Simple), cut
// to a fill amount (Filled), or in nine slices (Sliced) by the sprite's slice borders, whose
// corners keep `borderScale` canvas units per sprite pixel, rounded to whole output pixels, at
// any rectangle size while the edges and centre stretch.
class Image : public Graphic {
 public:
  enum class Type { Simple, Filled, Sliced };
  enum class FillMethod { Horizontal, Vertical };

  const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
  // Shown instead of `sprite` while set (a button's pressed look).
  const std::shared_ptr<Sprite>& overrideSprite() const { return overrideSprite_; }
  void SetOverrideSprite(std::shared_ptr<Sprite> sprite) { overrideSprite_ = std::move(sprite); }
  const std::shared_ptr<Sprite>& activeSprite() const { return overrideSprite_ ? overrideSprite_ : sprite_; }

  bool preserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool value) { preserveAspect_ = value; }
  Type type() const { return type_; }
  void SetType(Type type) { type_ = type; }
  FillMethod fillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod method) { fillMethod_ = method; }
  // 0: fill from the left (bottom); 1: from the right (top).
  int fillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(int origin) { fillOrigin_ = origin; }
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);
  float borderScale() const { return borderScale_; }
  void SetBorderScale(float scale) { borderScale_ = scale; }

  // One piece of a sliced drawing: a region of the sprite's texture and where it goes (local).
  struct SlicePiece {
    RectInt source;
    Rect target;
    bool operator==(const SlicePiece&) const = default;
  };
  // The pieces a sliced drawing is made of (the whole sprite once when it has no borders).
  std::vector<SlicePiece> SlicedPieces() const;

  // Sizes the rectangle to the sprite's pixel size (anchors collapse to their minimum).
  void SetNativeSize();
  // The local rectangle actually covered, after aspect fitting and filling.
  Rect DrawingRect() const;
  // The region of the sprite's texture drawn, after filling.
  RectInt DrawingSource() const;

  void Draw(Graphics& graphics, float groupAlpha) override;

  static void DescribeFields(FieldList<Image>& f);

 private:
  std::shared_ptr<Sprite> sprite_;
  std::shared_ptr<Sprite> overrideSprite_;
  bool preserveAspect_ = false;
  Type type_ = Type::Simple;
  FillMethod fillMethod_ = FillMethod::Horizontal;
  int fillOrigin_ = 0;
  float fillAmount_ = 1.0f;
  // One art pixel of the 576-wide game area on the 1080-wide reference canvas.
  float borderScale_ = 7.5f;
};

template <>
struct EnumNames<Image::Type> {
  static constexpr std::array<std::pair<Image::Type, std::string_view>, 3> values{
      {{Image::Type::Simple, "Simple"}, {Image::Type::Filled, "Filled"}, {Image::Type::Sliced, "Sliced"}}};
};
template <>
struct EnumNames<Image::FillMethod> {
  static constexpr std::array<std::pair<Image::FillMethod, std::string_view>, 2> values{
      {{Image::FillMethod::Horizontal, "Horizontal"}, {Image::FillMethod::Vertical, "Vertical"}}};
};

}  // namespace engine
