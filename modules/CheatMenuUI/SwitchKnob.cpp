/*
 * Moves a knob to one end of its track whenever a toggle changes, and again on enable so the
 * position matches the toggle's current value. OnDestroy removes the listener that Awake added.
 */
#include "modules/CheatMenuUI/SwitchKnob.h"

#include "engine/resources/ComponentRegistry.h"

namespace Scarrow {

void SwitchKnob::DescribeFields(engine::FieldList<SwitchKnob>& fields) {
  fields.Field("_toggle", &SwitchKnob::_toggle).Field("_knob", &SwitchKnob::_knob);
}

void SwitchKnob::Awake() {
  if (engine::Toggle* toggle = _toggle.Get()) {
    engine::Ref<SwitchKnob> self(this);
    token_ = toggle->onValueChanged.Add([self](bool isOn) {
      if (SwitchKnob* knob = self.Get()) knob->Place(isOn);
    });
  }
}

void SwitchKnob::OnEnable() {
  if (engine::Toggle* toggle = _toggle.Get()) Place(toggle->isOn());
}

void SwitchKnob::OnDestroy() {
  if (engine::Toggle* toggle = _toggle.Get(); toggle != nullptr && token_ != 0) toggle->onValueChanged.Remove(token_);
}

void SwitchKnob::Place(bool isOn) {
  engine::RectTransform* knob = _knob.Get();
  if (knob == nullptr) return;
  const float end = isOn ? 1.0f : 0.0f;
  // Anchors and pivot share the same x, so edge meets edge whatever the widths: on gives 1, the
  // right edges.
  knob->SetAnchors({end, 0.5f}, {end, 0.5f});
  knob->SetPivot({end, 0.5f});
  knob->SetAnchoredPosition({0.0f, 0.0f});
}

}  // namespace Scarrow

GRINDLEBY_COMPONENT(Scarrow::SwitchKnob)
