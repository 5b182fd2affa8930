/*
 * Shows the loading screen and runs one coroutine that waits for the services, holds, and then
 * brings up the main menu behind closed curtains. Both waits also end as soon as a level is in
 * play, and that is tested once more before the curtains close. Whichever way the waits end,
 * releasing the loading screen is the last step.
 */
#include "modules/MenuLoading/Manager/LoadingUIManager.h"

#include <string>

#include "engine/coroutine/Waits.h"
#include "engine/log/Log.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/time/Time.h"
#include "framework/Common/UI/UIManager.h"
#include "game/GameConfigs/CoroutineWaitTime.h"
#include "game/Level/LevelManager.h"
#include "game/Managers/EventManager.h"
#include "game/Managers/TransitionManager.h"
#include "game/Wextor/WextorBridge.h"
#include "modules/Common/AppManager.h"
#include "modules/CheatMenuUI/CheatMenuUI.h"
#include "modules/Common/C.h"
#include "modules/MenuHome/Manager/MainMenuManager.h"

namespace Ossel {

namespace {

// A missing bridge counts as not ready, so the wait then runs to its time limit.
bool ServicesReady() {
  const Scarrow::WextorBridge* bridge = Scarrow::WextorBridge::Instance();
  return bridge != nullptr && bridge->IsReadyFirebase();
}

// A level built by another road than the menu (a developer's --main-level run).
bool LevelInPlay() {
  const Scarrow::LevelManager* levels = Scarrow::LevelManager::Instance();
  return levels != nullptr && levels->CurrentLevelInstance() != nullptr;
}

}  // namespace

void LoadingUIManager::ShowUI() {
  _loadingUI = AppManager::ShowUI<LoadingUI>(UI_PATH, false, C::CanvasLayer::Mid);
  StartCoroutine(IE_ChangeToMainMenu());
}

engine::Coroutine LoadingUIManager::IE_WaitForServices() {
  // A wait begun at 3 s gives up at 8 s.
  const double giveUpAt = engine::Time::time() + READY_TIMEOUT;
  while (!ServicesReady() && !LevelInPlay()) {
    if (engine::Time::time() >= giveUpAt) {
      engine::Log::Warning("[LoadingUIManager] The analytics and remote-configuration services did not report ready in " +
                           std::to_string(static_cast<int>(READY_TIMEOUT)) + " s; showing the main menu without them");
      // Ends only this wait; the calling coroutine goes on to the hold.
      co_return;
    }
    // Gives the frame back between checks; without it the loop would block the game.
    co_await engine::NextFrame{};
  }
}

engine::Coroutine LoadingUIManager::IE_Hold() {
  // Counted from the end of the service wait, so the curtains start to close after about 5 + 2.5 =
  // 7.5 s at the latest.
  const double until = engine::Time::time() + READY_HOLD_TIME;
  while (engine::Time::time() < until && !LevelInPlay()) co_await engine::NextFrame{};
}

engine::Coroutine LoadingUIManager::IE_ChangeToMainMenu() {
  co_await IE_WaitForServices();
  co_await IE_Hold();
  // The menu never replaces a level in play: the loading screen only goes.
  if (!LevelInPlay()) {
    if (auto* curtains = Scarrow::TransitionManager::Instance()) curtains->Close();
    co_await Scarrow::CoroutineWaitTime::OneSecond();
    // Nothing from here to the release of the loading screen waits, so the two screens change over
    // in one run of the coroutine.
    if (auto* menu = MainMenuManager::Instance()) menu->ShowUI();
    if (auto* curtains = Scarrow::TransitionManager::Instance()) curtains->Open();
    if (auto* cheats = Scarrow::CheatMenuUI::Instance(); cheats != nullptr && cheats->IsAdOn()) {
      if (auto* events = Scarrow::EventManager::Instance()) events->ShowBannerAd.Invoke();
    }
  }
  if (LoadingUI* ui = _loadingUI.Get()) {
    // Cleared before the release, so UI() no longer hands out a screen that is being destroyed.
    _loadingUI = nullptr;
    if (auto* manager = Plenth::Common::UI::UIManager::Instance()) manager->ReleaseUI(ui, /*destroy=*/true);
  }
}

}  // namespace Ossel

GRINDLEBY_COMPONENT(Ossel::LoadingUIManager)
