/*
 * Turns the close button's call into an event and fills the two labels, skipping a label whose
 * reference is empty.
 */
#include "modules/MenuPopupNotice/UIController/MenuPopupNoticeUI.h"

#include "engine/resources/ComponentRegistry.h"

GRINDLEBY_COMPONENT(Scarrow::MenuPopupNoticeUI)

namespace Scarrow {

void MenuPopupNoticeUI::DescribeFields(engine::FieldList<MenuPopupNoticeUI>& fields) {
  fields.Inherit<Plenth::Common::UI::UIController>()
      .Field("_titleTMP", &MenuPopupNoticeUI::_titleTMP)
      .Field("_messageTMP", &MenuPopupNoticeUI::_messageTMP)
      .Method("Close", &MenuPopupNoticeUI::Close);
}

// The listening manager may destroy this popup during the call, so code added after it must not
// touch the members.
void MenuPopupNoticeUI::Close() { OnCloseClicked.Invoke(); }

void MenuPopupNoticeUI::SetTitleTMP(const std::string& title) {
  if (engine::Text* text = _titleTMP.Get()) text->SetText(title);
}

void MenuPopupNoticeUI::SetMessageTMP(const std::string& message) {
  if (engine::Text* text = _messageTMP.Get()) text->SetText(message);
}

}  // namespace Scarrow
