#pragma once

#include "engine/core/Component.h"
#include "engine/resources/FieldList.h"
#include "engine/ui/EventHandlers.h"

namespace Scarrow {

// An on-screen control of the stand-alone level scene: a move button raises CharacterMove
// with its direction while held and 0 when released; a jump button (direction 0) raises
// CharacterJump when pressed. The game's HUD has its own buttons.
class TouchControlButton : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
 public:
  static void DescribeFields(engine::FieldList<TouchControlButton>& fields);

  void OnPointerDown(engine::PointerEventData& data) override;
  void OnPointerUp(engine::PointerEventData& data) override;

 private:
  // -1 left, +1 right, 0 jump.
  int _direction = 0;
};

}  // namespace Scarrow
