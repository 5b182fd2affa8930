/*
 * Registers the coin label and the settings click handler by name; a click only raises the event
 * for its listeners.
 */
#include "modules/MenuHome/UIController/TopUI.h"

#include "engine/resources/ComponentRegistry.h"

namespace Ossel {

void TopUI::DescribeFields(engine::FieldList<TopUI>& fields) {
  fields.Inherit<Plenth::Common::UI::UIController>()
      .Field("TextCoin", &TopUI::TextCoin)
      .Method("ClickButtonSetting", &TopUI::ClickButtonSetting);
}

}  // namespace Ossel

GRINDLEBY_COMPONENT(Ossel::TopUI)
