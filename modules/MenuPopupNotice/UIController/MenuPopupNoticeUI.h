#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/resources/FieldList.h"
#include "engine/ui/Text.h"
#include "framework/Common/UI/UIController.h"

namespace Scarrow {

// The one-button notice: a title, a message and a close button. It only raises OnCloseClicked;
// its manager releases it. The back key closes it too.
class MenuPopupNoticeUI : public Plenth::Common::UI::UIController {
 public:
  engine::Event<> OnCloseClicked;

  // Bound to the close button.
  void Close();
  void SetTitleTMP(const std::string& title);
  void SetMessageTMP(const std::string& message);

  static void DescribeFields(engine::FieldList<MenuPopupNoticeUI>& fields);

 protected:
  void OnBack() override { Close(); }

 private:
  engine::Ref<engine::Text> _titleTMP;
  engine::Ref<engine::Text> _messageTMP;
};

}  // namespace Scarrow
