#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/resources/FieldList.h"
#include "engine/ui/Toggle.h"
#include "modules/Common/UI/SwitchUI.h"

namespace Scarrow {

// Shows a switch graphic in its toggle's state: on when the toggle is on, off when off.
class SwitchFollowsToggle : public engine::Component {
 public:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

  static void DescribeFields(engine::FieldList<SwitchFollowsToggle>& fields);

 private:
  void Show(bool isOn);

  engine::Ref<engine::Toggle> _toggle;
  engine::Ref<Ossel::SwitchUI> _switch;
  engine::Event<bool>::Token token_ = 0;
};

}  // namespace Scarrow
