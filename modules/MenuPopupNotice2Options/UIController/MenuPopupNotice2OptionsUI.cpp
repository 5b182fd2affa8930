/*
 * Raises one event for each answer and fills the two labels. The popup keeps no record of an
 * answer given, so it does not itself block a second one; its listener has to settle that by
 * unsubscribing.
 */
#include "modules/MenuPopupNotice2Options/UIController/MenuPopupNotice2OptionsUI.h"

#include "engine/resources/ComponentRegistry.h"

GRINDLEBY_COMPONENT(Scarrow::MenuPopupNotice2OptionsUI)

namespace Scarrow {

void MenuPopupNotice2OptionsUI::DescribeFields(engine::FieldList<MenuPopupNotice2OptionsUI>& fields) {
  fields.Inherit<Plenth::Common::UI::UIController>()
      .Field("_titleTMP", &MenuPopupNotice2OptionsUI::_titleTMP)
      .Field("_messageTMP", &MenuPopupNotice2OptionsUI::_messageTMP)
      .Method("Confirm", &MenuPopupNotice2OptionsUI::Confirm)
      .Method("Close", &MenuPopupNotice2OptionsUI::Close);
}

// The listener may destroy this popup during the call, so nothing after it may use the members;
// the same holds for Close.
void MenuPopupNotice2OptionsUI::Confirm() { OnConfirmClicked.Invoke(); }

void MenuPopupNotice2OptionsUI::Close() { OnCloseClicked.Invoke(); }

void MenuPopupNotice2OptionsUI::SetTitleTMP(const std::string& title) {
  // A label that is not wired is skipped, and the text is not kept for later.
  if (engine::Text* text = _titleTMP.Get()) text->SetText(title);
}

void MenuPopupNotice2OptionsUI::SetMessageTMP(const std::string& message) {
  if (engine::Text* text = _messageTMP.Get()) text->SetText(message);
}

}  // namespace Scarrow
