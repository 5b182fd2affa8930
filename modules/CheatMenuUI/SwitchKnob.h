#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/resources/FieldList.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"

namespace Scarrow {

// Keeps a switch's knob at the right end of its track while the switch is on and at the
// left end while off; the Toggle's own graphic shows the coloured track.
class SwitchKnob : public engine::Component {
 public:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

  static void DescribeFields(engine::FieldList<SwitchKnob>& fields);

 private:
  void Place(bool isOn);

  engine::Ref<engine::Toggle> _toggle;
  engine::Ref<engine::RectTransform> _knob;
  engine::Event<bool>::Token token_ = 0;
};

}  // namespace Scarrow
