#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/resources/FieldList.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Ossel {

// A two-state switch graphic: a knob that sits at the on or off x position and a backing
// image that shows sprite 0 when on and sprite 1 when off.
class SwitchUI : public engine::Component {
 public:
  void Awake() override;

  void SetOn() { SetOnImmediately(); }
  void SetOff() { SetOffImmediately(); }
  void SetOnImmediately();
  void SetOffImmediately();

  static void DescribeFields(engine::FieldList<SwitchUI>& f);

 private:
  void Show(float sliderX, size_t spriteIndex);

  std::vector<std::shared_ptr<engine::Sprite>> _stateSprites;
  engine::Ref<engine::Image> _stateImage;
  engine::Ref<engine::RectTransform> _slider;
  float _sliderOnPosition = 0.0f;
  float _sliderOffPosition = 0.0f;
};

}  // namespace Ossel
