#pragma once

#include "engine/core/Ref.h"
#include "modules/MenuPopupNotice2Options/UIController/MenuPopupNotice2OptionsUI.h"

namespace Ossel {

// The back key on the main menu: the two-option notice asks whether to quit; yes quits the
// app, no (or the back key again) closes the question.
class QuitGamePrompt {
 public:
  static constexpr const char* TITLE = "QUIT";
  static constexpr const char* MESSAGE = "Leave the game? Your progress is saved.";

  static void Ask();
  // The question while it is shown, else nullptr.
  static Scarrow::MenuPopupNotice2OptionsUI* Question() { return Prompt().question_.Get(); }

 private:
  static QuitGamePrompt& Prompt();
  void OnConfirm();
  void OnClose();
  // Unwires and destroys the question; true when one was shown.
  bool Release();

  engine::Ref<Scarrow::MenuPopupNotice2OptionsUI> question_;
};

}  // namespace Ossel
