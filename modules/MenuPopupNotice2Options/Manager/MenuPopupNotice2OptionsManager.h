#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/resources/FieldList.h"
#include "framework/CustomUtils/SingletonMono.h"
#include "modules/MenuPopupNotice2Options/UIController/MenuPopupNotice2OptionsUI.h"

namespace Scarrow {

// Asks whether to start again from level 1. Confirming puts the player record back on
// level 1 (nothing else of it changes) and saves it; closing only closes.
class MenuPopupNotice2OptionsManager : public CustomUtils::SingletonMono<MenuPopupNotice2OptionsManager> {
 public:
  static constexpr const char* UI_PATH = "Ossel/MenuPopupNotice2OptionsUI";

  // Shows the popup in the Mid layer.
  void ShowUI();
  void Setup(const std::string& title, const std::string& message);
  void OnConfirmBtnClicked();
  void OnCloseButtonClicked();

  // The popup while it is shown, else nullptr.
  MenuPopupNotice2OptionsUI* PopupNoticeUI() const { return _popupNoticeUI.Get(); }

  static void DescribeFields(engine::FieldList<MenuPopupNotice2OptionsManager>&) {}

 private:
  void Release();

  engine::Ref<MenuPopupNotice2OptionsUI> _popupNoticeUI;
};

}  // namespace Scarrow
