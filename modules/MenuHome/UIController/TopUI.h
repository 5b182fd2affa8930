#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/resources/FieldList.h"
#include "engine/ui/Text.h"
#include "framework/Common/UI/UIController.h"

namespace Ossel {

// A top bar with the coin count and a settings button; the kit's compositions wire it.
class TopUI : public Plenth::Common::UI::UIController {
 public:
  engine::Ref<engine::Text> TextCoin;
  engine::Event<> OnButtonSettingClick;

  // Bound to the settings button.
  void ClickButtonSetting() { OnButtonSettingClick.Invoke(); }

  static void DescribeFields(engine::FieldList<TopUI>& fields);
};

}  // namespace Ossel
