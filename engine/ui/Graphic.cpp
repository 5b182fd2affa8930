/*
 * Combines a graphic's stored colour with its run-time tint and fades, and finds its canvas by
 * walking up from its own object. Hit tests bring a canvas point back into the local rectangle,
 * while drawing takes local corners out to screen space, where y runs down.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

namespace engine {

void Graphic::DescribeFields(FieldList<Graphic>& f) {
  f.Field("color", &Graphic::color_).Field("raycastTarget", &Graphic::raycastTarget_);
}

void Graphic::SetColor(Color color) {
  if (color_ == color) return;
  color_ = color;
  OnColorChanged();
}

Color Graphic::FinalColor(float groupAlpha) const {
  Color c = color_ * crossFadeColor_;
  c.a *= crossFadeAlpha_ * groupAlpha;
  return c;
}

RectTransform* Graphic::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

Canvas* Graphic::canvas() const {
  for (GameObject* o = gameObject(); o != nullptr; o = o->ParentObject()) {
    if (auto* c = o->GetComponent<Canvas>(); c != nullptr && c->enabled()) return c;
  }
  return nullptr;
}

bool Graphic::Raycast(Vector2 worldPoint) const {
  const RectTransform* rt = rectTransform();
  if (rt == nullptr) return false;
  const Affine2D toLocal = rt->localToWorldMatrix();
  // A zero scale flattens the rectangle and leaves no inverse, so such a graphic is never hit.
  if (!toLocal.IsInvertible()) return false;
  return rt->rect().Contains(toLocal.Inverse().Apply(worldPoint));
}

Graphics::Quad Graphic::ScreenQuad(const Rect& r) const {
  const Affine2D m = transform()->localToWorldMatrix();
  const float h = static_cast<float>(Screen::height());
  auto toScreen = [&](Vector2 local) {
    Vector2 w = m.Apply(local);
    return Vector2{w.x, h - w.y};
  };
  // Corners run top left, top right, bottom right, bottom left; on a 1000-high screen, world y 900
  // becomes 100.
  return {toScreen({r.xMin(), r.yMax()}), toScreen({r.xMax(), r.yMax()}), toScreen({r.xMax(), r.yMin()}),
          toScreen({r.xMin(), r.yMin()})};
}

}  // namespace engine
