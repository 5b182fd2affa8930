/*
 * Mirrors a toggle onto a switch graphic: Awake subscribes to the toggle's value changes, OnEnable
 * copies its current value, and both paths end in Show. OnDestroy drops the subscription with the
 * token that Awake stored.
 */
#include "modules/CheatMenuUI/SwitchFollowsToggle.h"

#include "engine/resources/ComponentRegistry.h"

namespace Scarrow {

void SwitchFollowsToggle::DescribeFields(engine::FieldList<SwitchFollowsToggle>& fields) {
  fields.Field("_toggle", &SwitchFollowsToggle::_toggle).Field("_switch", &SwitchFollowsToggle::_switch);
}

void SwitchFollowsToggle::Awake() {
  if (engine::Toggle* toggle = _toggle.Get()) {
    // The callback holds a Ref and looks it up on every change, so it does nothing once the Ref
    // yields no component.
    engine::Ref<SwitchFollowsToggle> self(this);
    token_ = toggle->onValueChanged.Add([self](bool isOn) {
      if (SwitchFollowsToggle* follower = self.Get()) follower->Show(isOn);
    });
  }
}

void SwitchFollowsToggle::OnEnable() {
  if (engine::Toggle* toggle = _toggle.Get()) Show(toggle->isOn());
}

void SwitchFollowsToggle::OnDestroy() {
  if (engine::Toggle* toggle = _toggle.Get(); toggle != nullptr && token_ != 0) toggle->onValueChanged.Remove(token_);
}

void SwitchFollowsToggle::Show(bool isOn) {
  Ossel::SwitchUI* graphic = _switch.Get();
  if (graphic == nullptr) return;
  if (isOn) {
    graphic->SetOn();
  } else {
    graphic->SetOff();
  }
}

}  // namespace Scarrow

GRINDLEBY_COMPONENT(Scarrow::SwitchFollowsToggle)
