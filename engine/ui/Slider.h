#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/resources/FieldList.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

// A horizontal value between minValue and maxValue, set by pressing or dragging across its
// rectangle (left edge = minValue). Raises onValueChanged when the value changes.
class Slider : public Component, public IPointerDownHandler, public IDragHandler {
 public:
  float value() const { return value_; }
  // Clamped to [minValue, maxValue].
  void SetValue(float value);
  float minValue() const { return minValue_; }
  float maxValue() const { return maxValue_; }

  Event<float> onValueChanged;

  void OnPointerDown(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;

  static void DescribeFields(FieldList<Slider>& f);

 private:
  void SetFromPointer(Vector2 worldPoint);

  float value_ = 0.0f;
  float minValue_ = 0.0f;
  float maxValue_ = 1.0f;
};

}  // namespace engine
