/*
 * Draws a sprite, or a plain colour, over the graphic's rectangle. Draw takes its target from
 * DrawingRect and, for an unsliced sprite, the matching texture region from DrawingSource; a
 * sliced sprite goes through SlicedPieces instead. Target and source are cut by the same fill
 * amount, so a filled sprite is cropped rather than squashed. Local rectangles have y up while
 * texture rows run down, so the vertical cases are mirrored between the two.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"

GRINDLEBY_COMPONENT(engine::Image)

namespace engine {

void Image::DescribeFields(FieldList<Image>& f) {
  f.Inherit<Graphic>()
      .Field("sprite", &Image::sprite_)
      .Field("preserveAspect", &Image::preserveAspect_)
      .Field("type", &Image::type_)
      .Field("fillMethod", &Image::fillMethod_)
      .Field("fillOrigin", &Image::fillOrigin_)
      .Field("fillAmount", &Image::fillAmount_)
      .Field("borderScale", &Image::borderScale_);
}

void Image::SetFillAmount(float amount) { fillAmount_ = Mathf::Clamp01(amount); }

void Image::SetNativeSize() {
  RectTransform* rt = rectTransform();
  const auto& s = activeSprite();
  if (rt == nullptr || !s) return;
  // The anchors must coincide first, so that the size delta alone gives the rectangle's size.
  rt->SetAnchorMax(rt->anchorMin());
  rt->SetSizeDelta({static_cast<float>(s->rect().w), static_cast<float>(s->rect().h)});
}

Rect Image::DrawingRect() const {
  const RectTransform* rt = rectTransform();
  if (rt == nullptr) return {};
  Rect r = rt->rect();
  // Slices cover the whole rectangle, so neither aspect fitting nor the fill amount applies to
  // them.
  if (type_ == Type::Sliced) return r;
  const auto& s = activeSprite();
  if (preserveAspect_ && s && s->rect().w > 0 && s->rect().h > 0 && r.width > 0 && r.height > 0) {
    const float spriteRatio = static_cast<float>(s->rect().w) / static_cast<float>(s->rect().h);
    const float rectRatio = r.width / r.height;
    const Vector2 pivot = rt->pivot();
    // The pivot shares out the spare room: a 200x100 sprite in a 100x100 rectangle has ratio 2
    // against 1, so the height becomes 50 and a pivot y of 0.5 raises the bottom by 25.
    if (spriteRatio > rectRatio) {
      const float h = r.width / spriteRatio;
      r.y += (r.height - h) * pivot.y;
      r.height = h;
    } else {
      const float w = r.height * spriteRatio;
      r.x += (r.width - w) * pivot.x;
      r.width = w;
    }
  }
  if (type_ == Type::Filled) {
    const float amount = Mathf::Clamp01(fillAmount_);
    if (fillMethod_ == FillMethod::Horizontal) {
      const float w = r.width * amount;
      // Origin 1 holds the far edge still: width 100 at amount 0.25 leaves 25 and moves x by 75.
      // Any other origin holds the near edge.
      if (fillOrigin_ == 1) r.x += r.width - w;
      r.width = w;
    } else {
      const float h = r.height * amount;
      if (fillOrigin_ == 1) r.y += r.height - h;
      r.height = h;
    }
  }
  return r;
}

RectInt Image::DrawingSource() const {
  const auto& s = activeSprite();
  if (!s) return {};
  RectInt source = s->rect();
  if (type_ != Type::Filled) return source;
  const float amount = Mathf::Clamp01(fillAmount_);
  // Texture rows run from the top, so a fill from the bottom keeps the lower rows.
  if (fillMethod_ == FillMethod::Horizontal) {
    // Rounds to whole texels, so a small amount can leave nothing: 10 texels at 0.04 give 0, and
    // Draw then skips the quad.
    const int w = static_cast<int>(std::lround(static_cast<float>(source.w) * amount));
    if (fillOrigin_ == 1) source.x += source.w - w;
    source.w = w;
  } else {
    const int h = static_cast<int>(std::lround(static_cast<float>(source.h) * amount));
    // With 40 rows at amount 0.25, filling from the bottom keeps 10 rows and starts 30 rows down.
    if (fillOrigin_ != 1) source.y += source.h - h;
    source.h = h;
  }
  return source;
}

std::vector<Image::SlicePiece> Image::SlicedPieces() const {
  const auto& s = activeSprite();
  const Rect r = DrawingRect();
  if (!s || r.width <= 0.0f || r.height <= 0.0f) return {};
  const RectInt src = s->rect();
  const Sprite::Slice& slice = s->slice();
  if (slice.empty()) return {{src, r}};
  // Output pixels per sprite pixel, whole so the corners stay crisp; canvas units per sprite pixel follow.
  const float pixelScale = transform() ? std::fabs(transform()->lossyScale().x) : 1.0f;
  const float perPixel = pixelScale > 0.0f ? pixelScale : 1.0f;
  // With borderScale_ 7.5 and 0.5 output pixels per canvas unit, 3.75 rounds to 4 output pixels,
  // so unit is 8 canvas units and a 2-pixel border is 16 units wide. The horizontal scale serves
  // both axes.
  const float whole = std::max(1.0f, std::round(borderScale_ * perPixel));
  const float unit = whole / perPixel;
  float left = static_cast<float>(slice.left) * unit, right = static_cast<float>(slice.right) * unit;
  float bottom = static_cast<float>(slice.bottom) * unit, top = static_cast<float>(slice.top) * unit;
  // A rectangle narrower than its two borders shrinks them alike.
  if (left + right > r.width) {
    const float f = r.width / (left + right);
    left *= f;
    right *= f;
  }
  if (bottom + top > r.height) {
    const float f = r.height / (bottom + top);
    bottom *= f;
    top *= f;
  }
  const float xs[4] = {r.x, r.x + left, r.xMax() - right, r.xMax()};
  const float ys[4] = {r.y, r.y + bottom, r.yMax() - top, r.yMax()};  // from the bottom
  const int sx[4] = {src.x, src.x + slice.left, src.x + src.w - slice.right, src.x + src.w};
  // Ordered bottom to top like ys, so row 0 pairs the lowest target strip with the lowest texture
  // rows; a piece's upper texture edge is therefore sy[row + 1].
  const int sy[4] = {src.y + src.h, src.y + src.h - slice.bottom, src.y + slice.top, src.y};  // rows run down
  std::vector<SlicePiece> pieces;
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      const RectInt source{sx[col], sy[row + 1], sx[col + 1] - sx[col], sy[row] - sy[row + 1]};
      const Rect target{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
      // Drops pieces with no area, such as those of a zero-width border or a centre squeezed out
      // by shrunken borders.
      if (source.w > 0 && source.h > 0 && target.width > 0.0f && target.height > 0.0f) pieces.push_back({source, target});
    }
  }
  return pieces;
}

void Image::Draw(Graphics& graphics, float groupAlpha) {
  const Rect r = DrawingRect();
  if (r.width <= 0.0f || r.height <= 0.0f) return;
  const Color tint = FinalColor(groupAlpha);
  if (tint.a <= 0.0f) return;
  const auto& s = activeSprite();
  if (s && s->texture() && type_ == Type::Sliced) {
    for (const SlicePiece& piece : SlicedPieces()) graphics.DrawQuad(*s->texture(), piece.source, ScreenQuad(piece.target), tint);
  } else if (s && s->texture()) {
    const RectInt source = DrawingSource();
    if (source.w > 0 && source.h > 0) graphics.DrawQuad(*s->texture(), source, ScreenQuad(r), tint);
  } else {
    // Without a texture the colour still follows the fill amount, because r has already been cut.
    graphics.FillQuad(ScreenQuad(r), tint);
  }
}

}  // namespace engine
