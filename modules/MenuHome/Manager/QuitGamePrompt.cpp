/*
 * Asks whether to quit, using the two-option popup, and acts on the answer. Ask opens and wires
 * the popup; both answers end in Release, which unwires and destroys it, and confirming then quits
 * the app.
 */
#include "modules/MenuHome/Manager/QuitGamePrompt.h"

#include "engine/core/Application.h"
#include "framework/Common/UI/UIManager.h"
#include "modules/Common/AppManager.h"
#include "modules/Common/C.h"
#include "modules/MenuPopupNotice2Options/Manager/MenuPopupNotice2OptionsManager.h"

namespace Ossel {

QuitGamePrompt& QuitGamePrompt::Prompt() {
  // One prompt is built on first use and kept until the program ends, so the address given to the
  // popup's events stays valid.
  static QuitGamePrompt prompt;
  return prompt;
}

void QuitGamePrompt::Ask() {
  QuitGamePrompt& prompt = Prompt();
  Scarrow::MenuPopupNotice2OptionsUI* question = AppManager::ShowUI<Scarrow::MenuPopupNotice2OptionsUI>(
      Scarrow::MenuPopupNotice2OptionsManager::UI_PATH, false, C::CanvasLayer::Mid);
  // Stored before the null check, so a failed opening leaves Question() returning nullptr.
  prompt.question_ = question;
  if (question == nullptr) return;
  question->SetTitleTMP(TITLE);
  question->SetMessageTMP(MESSAGE);
  // Asked again while open it is the same popup: one subscription each.
  question->OnConfirmClicked.RemoveAll(&prompt);
  question->OnCloseClicked.RemoveAll(&prompt);
  question->OnConfirmClicked.Add(&prompt, &QuitGamePrompt::OnConfirm);
  question->OnCloseClicked.Add(&prompt, &QuitGamePrompt::OnClose);
}

void QuitGamePrompt::OnConfirm() {
  // Quits only if a question was still held. A repeated confirm finds the reference cleared, gets
  // false and does nothing.
  if (Release()) engine::Application::Quit();
}

void QuitGamePrompt::OnClose() { Release(); }

bool QuitGamePrompt::Release() {
  Scarrow::MenuPopupNotice2OptionsUI* question = question_.Get();
  question_ = nullptr;
  if (question == nullptr) return false;
  question->OnConfirmClicked.RemoveAll(this);
  question->OnCloseClicked.RemoveAll(this);
  if (auto* manager = Plenth::Common::UI::UIManager::Instance()) manager->ReleaseUI(question, /*destroy=*/true);
  return true;
}

}  // namespace Ossel
