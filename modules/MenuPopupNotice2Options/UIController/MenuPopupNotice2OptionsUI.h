#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/resources/FieldList.h"
#include "engine/ui/Text.h"
#include "framework/Common/UI/UIController.h"

namespace Scarrow {

// The yes/no question: a title, a message, a confirm and a close button. It only raises
// events; its manager acts on them. The back key answers no.
class MenuPopupNotice2OptionsUI : public Plenth::Common::UI::UIController {
 public:
  engine::Event<> OnConfirmClicked;
  engine::Event<> OnCloseClicked;

  // Bound to the buttons.
  void Confirm();
  void Close();
  void SetTitleTMP(const std::string& title);
  void SetMessageTMP(const std::string& message);

  static void DescribeFields(engine::FieldList<MenuPopupNotice2OptionsUI>& fields);

 protected:
  void OnBack() override { Close(); }

 private:
  engine::Ref<engine::Text> _titleTMP;
  engine::Ref<engine::Text> _messageTMP;
};

}  // namespace Scarrow
