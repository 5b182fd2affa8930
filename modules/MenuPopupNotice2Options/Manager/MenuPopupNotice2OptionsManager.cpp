/*
 * Connects a two-answer popup to the player record and ends both answers in Release. ShowUI has to
 * run before Setup, which writes only to a popup already held. The held reference marks an open
 * question: once Release has cleared it, a further Release does nothing.
 */
#include "modules/MenuPopupNotice2Options/Manager/MenuPopupNotice2OptionsManager.h"

#include "engine/log/Log.h"
#include "engine/resources/ComponentRegistry.h"
#include "framework/Common/UI/UIManager.h"
#include "game/SaveData/SaveDataManager.h"
#include "modules/Common/AppManager.h"
#include "modules/Common/C.h"

GRINDLEBY_COMPONENT(Scarrow::MenuPopupNotice2OptionsManager)

namespace Scarrow {

void MenuPopupNotice2OptionsManager::ShowUI() {
  MenuPopupNotice2OptionsUI* ui =
      Ossel::AppManager::ShowUI<MenuPopupNotice2OptionsUI>(UI_PATH, false, Ossel::C::CanvasLayer::Mid);
  // Stored before the null check, so a failed show leaves the reference empty.
  _popupNoticeUI = ui;
  if (ui == nullptr) return;
  // Shown again while still open it is the same instance: one subscription each.
  ui->OnConfirmClicked.RemoveAll(this);
  ui->OnCloseClicked.RemoveAll(this);
  ui->OnConfirmClicked.Add(this, &MenuPopupNotice2OptionsManager::OnConfirmBtnClicked);
  ui->OnCloseClicked.Add(this, &MenuPopupNotice2OptionsManager::OnCloseButtonClicked);
}

void MenuPopupNotice2OptionsManager::Setup(const std::string& title, const std::string& message) {
  if (MenuPopupNotice2OptionsUI* ui = _popupNoticeUI.Get()) {
    ui->SetTitleTMP(title);
    ui->SetMessageTMP(message);
  }
}

void MenuPopupNotice2OptionsManager::OnConfirmBtnClicked() {
  if (SaveDataManager* save = SaveDataManager::Instance()) {
    // Set before the save, which would otherwise store the old level.
    save->GetUserData().CurrentLevel = 1;
    save->SaveUserData();
  } else {
    engine::Log::Error("[MenuPopupNotice2Options] No save data manager: the player stays on their level");
  }
  // Runs after either branch, so the popup closes even when nothing could be saved.
  Release();
}

void MenuPopupNotice2OptionsManager::OnCloseButtonClicked() { Release(); }

void MenuPopupNotice2OptionsManager::Release() {
  MenuPopupNotice2OptionsUI* ui = _popupNoticeUI.Get();
  // Cleared before the release, so a call that comes back in meanwhile finds no popup. The local
  // pointer carries the popup through the remaining steps.
  _popupNoticeUI = nullptr;
  if (ui == nullptr) return;
  // A second answer in the same frame (both buttons, or a button and the back key) does nothing.
  ui->OnConfirmClicked.RemoveAll(this);
  ui->OnCloseClicked.RemoveAll(this);
  if (auto* manager = Plenth::Common::UI::UIManager::Instance()) manager->ReleaseUI(ui, true);
}

}  // namespace Scarrow
