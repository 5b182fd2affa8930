#pragma once

#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/resources/FieldList.h"
#include "framework/CustomUtils/SingletonMono.h"
#include "modules/MenuPopupNotice/UIController/MenuPopupNoticeUI.h"

namespace Scarrow {

// Shows the one-button notice and runs the caller's callback once it is closed. Callers show
// and set it up in one step:
//   manager->ShowUI();
//   manager->Setup("COMING SOON", "More levels are coming soon! Please try again later", goHome);
class MenuPopupNoticeManager : public CustomUtils::SingletonMono<MenuPopupNoticeManager> {
 public:
  static constexpr const char* UI_PATH = "Ossel/MenuPopupNoticeUI";

  // Shows the popup in the Mid layer; the close callback does nothing until Setup gives one.
  void ShowUI();
  // Sets both labels; `closePopupCallback` (may be empty) runs once the popup is closed, or at
  // once when there is no popup to close.
  void Setup(const std::string& title, const std::string& message, std::function<void()> closePopupCallback);
  // Releases the popup (destroying it), then runs the close callback once.
  void OnCloseButtonClicked();

  std::function<void()> OnCloseButtonClickedCallback;

  // The popup while it is shown, else nullptr.
  MenuPopupNoticeUI* PopupNoticeUI() const { return _popupNoticeUI.Get(); }

  static void DescribeFields(engine::FieldList<MenuPopupNoticeManager>&) {}

 private:
  engine::Ref<MenuPopupNoticeUI> _popupNoticeUI;
};

}  // namespace Scarrow
