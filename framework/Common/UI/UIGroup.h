#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/resources/FieldList.h"
#include "engine/ui/CanvasGroup.h"

namespace Plenth::UI {

// A part of a screen that is switched on and off as a whole, fading through a transparency group.
class UIGroup : public engine::Component {
 public:
  void Switch(bool active);
  void UpdateSceneStatus(bool visible);
  bool IsVisible() const { return _isVisible; }

  static void DescribeFields(engine::FieldList<UIGroup>& fields);

 protected:
  virtual void OnSwitch(bool /*active*/) {}
  virtual void OnVisible() {}

  bool _isVisible = false;
  engine::Ref<engine::CanvasGroup> canvasGroup;
  bool _isCurrentScene = false;
};

}  // namespace Plenth::UI
