#include "modules/MenuPopupNotice/Manager/MenuPopupNoticeManager.h"

#include <utility>

#include "engine/resources/ComponentRegistry.h"
#include "framework/Common/UI/UIManager.h"
#include "modules/Common/AppManager.h"
#include "modules/Common/C.h"

GRINDLEBY_COMPONENT(Scarrow::MenuPopupNoticeManager)

namespace Scarrow {

void MenuPopupNoticeManager::ShowUI() {
  OnCloseButtonClickedCallback = [] {};
  MenuPopupNoticeUI* ui = Ossel::AppManager::ShowUI<MenuPopupNoticeUI>(UI_PATH, false, Ossel::C::CanvasLayer::Mid);
  _popupNoticeUI = ui;
  if (ui == nullptr) return;
  // Shown again while still open it is the same instance: one subscription only.
  ui->OnCloseClicked.Remove(this, &MenuPopupNoticeManager::OnCloseButtonClicked);
  ui->OnCloseClicked.Add(this, &MenuPopupNoticeManager::OnCloseButtonClicked);
}

void MenuPopupNoticeManager::Setup(const std::string& title, const std::string& message,
                                   std::function<void()> closePopupCallback) {
  OnCloseButtonClickedCallback = std::move(closePopupCallback);
  MenuPopupNoticeUI* ui = _popupNoticeUI.Get();
  if (ui == nullptr) {
    // No popup to close (its template did not load, as logged): what follows the close follows now,
    // so a caller waiting on it (home after the last level) is not left waiting.
    OnCloseButtonClicked();
    return;
  }
  ui->SetTitleTMP(title);
  ui->SetMessageTMP(message);
}

void MenuPopupNoticeManager::OnCloseButtonClicked() {
  if (MenuPopupNoticeUI* ui = _popupNoticeUI.Get()) {
    ui->OnCloseClicked.Remove(this, &MenuPopupNoticeManager::OnCloseButtonClicked);
    if (auto* manager = Plenth::Common::UI::UIManager::Instance()) manager->ReleaseUI(ui, true);
  }
  _popupNoticeUI = nullptr;
  // Taken first: a second close (the button and the back key in one frame) runs nothing, and
  // the callback may show the next notice.
  std::function<void()> callback = std::exchange(OnCloseButtonClickedCallback, nullptr);
  if (callback) callback();
}

}  // namespace Scarrow
