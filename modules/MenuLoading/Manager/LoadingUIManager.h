#pragma once

#include <string_view>

#include "engine/core/Ref.h"
#include "engine/coroutine/Coroutine.h"
#include "engine/resources/FieldList.h"
#include "framework/CustomUtils/SingletonMono.h"
#include "modules/MenuLoading/UIController/LoadingUI.h"

namespace Ossel {

// Shows the loading screen at start and, once the services report ready, changes to the
// main menu behind the curtains.
class LoadingUIManager : public CustomUtils::SingletonMono<LoadingUIManager> {
 public:
  static constexpr std::string_view UI_PATH = "Ossel/LoadingUI";
  // The loading screen stays this long once the services are ready.
  static constexpr float READY_HOLD_TIME = 2.5f;  // seconds
  // Services that never report ready (offline, or no bridge at all) hold the menu back at
  // most this long; the hold and the curtains follow as usual.
  static constexpr float READY_TIMEOUT = 5.0f;  // seconds of play time

  // Once, from the start sequence: shows the screen and starts the change to the menu.
  void ShowUI();

  LoadingUI* UI() const { return _loadingUI.Get(); }

  static void DescribeFields(engine::FieldList<LoadingUIManager>&) {}

 private:
  engine::Coroutine IE_ChangeToMainMenu();
  engine::Coroutine IE_WaitForServices();
  // READY_HOLD_TIME, cut short when a level is built meanwhile.
  engine::Coroutine IE_Hold();

  engine::Ref<LoadingUI> _loadingUI;
};

}  // namespace Ossel
