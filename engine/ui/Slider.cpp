/*
 * Turns a press or drag position into a value and tells listeners when it changes. Both pointer
 * handlers go through SetFromPointer, which maps the point's place across the rectangle to a value
 * and hands it to SetValue, where it is clamped, compared and announced.
 */
#include "engine/ui/Slider.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Slider::DescribeFields(FieldList<Slider>& f) {
  f.Field("value", &Slider::value_).Field("minValue", &Slider::minValue_).Field("maxValue", &Slider::maxValue_);
}

void Slider::SetValue(float value) {
  // The limits are sorted because std::clamp needs low <= high, and minValue_ may be the larger.
  const float low = std::min(minValue_, maxValue_);
  const float high = std::max(minValue_, maxValue_);
  const float clamped = std::clamp(value, low, high);
  if (clamped == value_) return;
  value_ = clamped;
  onValueChanged.Invoke(value_);
}

void Slider::OnPointerDown(PointerEventData& data) { SetFromPointer(data.position); }

void Slider::OnDrag(PointerEventData& data) { SetFromPointer(data.position); }

void Slider::SetFromPointer(Vector2 worldPoint) {
  auto* rect = dynamic_cast<RectTransform*>(transform());
  if (rect == nullptr) return;
  const Rect local = rect->rect();
  if (local.width <= 0.0f) return;
  const Vector2 point = rect->InverseTransformPoint(worldPoint);
  const float t = std::clamp((point.x - local.x) / local.width, 0.0f, 1.0f);
  // With minValue_ 10 and maxValue_ 0, t = 0.25 gives 7.5.
  SetValue(minValue_ + t * (maxValue_ - minValue_));
}

}  // namespace engine

GRINDLEBY_COMPONENT(engine::Slider)
