#include "engine/ui/Image.h"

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
      .Field("fillAmount", &Image::fillAmount_);
}

void Image::SetFillAmount(float amount) { fillAmount_ = Mathf::Clamp01(amount); }

void Image::SetNativeSize() {
  RectTransform* rt = rectTransform();
  const auto& s = activeSprite();
  if (rt == nullptr || !s) return;
  rt->SetAnchorMax(rt->anchorMin());
  rt->SetSizeDelta({static_cast<float>(s->rect().w), static_cast<float>(s->rect().h)});
}

Rect Image::DrawingRect() const {
  const RectTransform* rt = rectTransform();
  if (rt == nullptr) return {};
  Rect r = rt->rect();
  const auto& s = activeSprite();
  if (preserveAspect_ && s && s->rect().w > 0 && s->rect().h > 0 && r.width > 0 && r.height > 0) {
    const float spriteRatio = static_cast<float>(s->rect().w) / static_cast<float>(s->rect().h);
    const float rectRatio = r.width / r.height;
    const Vector2 pivot = rt->pivot();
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
    const int w = static_cast<int>(std::lround(static_cast<float>(source.w) * amount));
    if (fillOrigin_ == 1) source.x += source.w - w;
    source.w = w;
  } else {
    const int h = static_cast<int>(std::lround(static_cast<float>(source.h) * amount));
    if (fillOrigin_ != 1) source.y += source.h - h;
    source.h = h;
  }
  return source;
}

void Image::Draw(Graphics& graphics, float groupAlpha) {
  const Rect r = DrawingRect();
  if (r.width <= 0.0f || r.height <= 0.0f) return;
  const Color tint = FinalColor(groupAlpha);
  if (tint.a <= 0.0f) return;
  const auto& s = activeSprite();
  if (s && s->texture()) {
    const RectInt source = DrawingSource();
    if (source.w > 0 && source.h > 0) graphics.DrawQuad(*s->texture(), source, ScreenQuad(r), tint);
  } else {
    graphics.FillQuad(ScreenQuad(r), tint);
  }
}

}  // namespace engine
