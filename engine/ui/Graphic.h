#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/render/Graphics.h"
#include "engine/resources/FieldList.h"

namespace engine {

class RectTransform;
class Canvas;

// Base of everything a canvas draws and the event system can hit: a colour and a raycast flag.
// Selectables tint it and toggles fade it through run-time multipliers that leave `color` alone.
class Graphic : public Component {
 public:
  Color color() const { return color_; }
  void SetColor(Color color);
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool value) { raycastTarget_ = value; }

  // State tint from a Selectable (multiplies the colour).
  void SetCrossFadeColor(Color tint) { crossFadeColor_ = tint; }
  Color crossFadeColor() const { return crossFadeColor_; }
  // Extra alpha (a toggle's check mark hides this way).
  void SetCrossFadeAlpha(float alpha) { crossFadeAlpha_ = alpha; }
  float crossFadeAlpha() const { return crossFadeAlpha_; }
  // colour × tint × fade × the inherited canvas-group alpha.
  Color FinalColor(float groupAlpha) const;

  RectTransform* rectTransform() const;
  // The canvas that draws this graphic (the nearest enabled one above it), or nullptr.
  Canvas* canvas() const;

  // Draws into screen space; `groupAlpha` is the product of the enclosing canvas groups.
  virtual void Draw(Graphics& graphics, float groupAlpha) = 0;
  // True when `worldPoint` (canvas pixels, y up) falls on this graphic.
  virtual bool Raycast(Vector2 worldPoint) const;

  static void DescribeFields(FieldList<Graphic>& f);

 protected:
  // The local rectangle corners converted to screen quad order (y down).
  Graphics::Quad ScreenQuad(const Rect& localRect) const;
  // Called when the colour changes (text re-renders only when its rgb changes).
  virtual void OnColorChanged() {}

  Color color_ = Color::White();
  bool raycastTarget_ = true;

 private:
  Color crossFadeColor_ = Color::White();
  float crossFadeAlpha_ = 1.0f;
};

}  // namespace engine
