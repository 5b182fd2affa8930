#include "modules/MenuLoading/Manager/LoadingUIManager.h"

#include "engine/coroutine/Waits.h"
#include "engine/log/Log.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/time/Time.h"
#include "framework/Common/UI/UIManager.h"
#include "framework/CustomUtils/Yielders.h"
#include "game/Common/CheatSwitches.h"
#include "game/GameConfigs/CoroutineWaitTime.h"
#include "game/Managers/EventManager.h"
#include "game/Managers/TransitionManager.h"
#include "game/Wextor/WextorBridge.h"
#include "modules/Common/AppManager.h"
#include "modules/Common/C.h"
#include "modules/MenuHome/Manager/MainMenuManager.h"

namespace Ossel {

namespace {

bool ServicesReady() {
  const Scarrow::WextorBridge* bridge = Scarrow::WextorBridge::Instance();
  return bridge != nullptr && bridge->IsReadyFirebase();
}

}  // namespace

void LoadingUIManager::ShowUI() {
  _loadingUI = AppManager::ShowUI<LoadingUI>(UI_PATH, false, C::CanvasLayer::Mid);
  StartCoroutine(IE_ChangeToMainMenu());
}

engine::Coroutine LoadingUIManager::IE_WaitForServices() {
  const double giveUpAt = engine::Time::time() + READY_TIMEOUT;
  while (!ServicesReady()) {
    if (engine::Time::time() >= giveUpAt) {
      engine::Log::Warning("[LoadingUIManager] The analytics and remote-configuration services did not report ready in " +
                           std::to_string(static_cast<int>(READY_TIMEOUT)) + " s; showing the main menu without them");
      co_return;
    }
    co_await engine::NextFrame{};
  }
}

engine::Coroutine LoadingUIManager::IE_ChangeToMainMenu() {
  co_await IE_WaitForServices();
  co_await CustomUtils::Yielders::Get(READY_HOLD_TIME);
  if (auto* curtains = Scarrow::TransitionManager::Instance()) curtains->Close();
  co_await Scarrow::CoroutineWaitTime::OneSecond();
  if (auto* menu = MainMenuManager::Instance()) menu->ShowUI();
  if (auto* curtains = Scarrow::TransitionManager::Instance()) curtains->Open();
  if (Scarrow::CheatSwitches::IsAdOn) {
    if (auto* events = Scarrow::EventManager::Instance()) events->ShowBannerAd.Invoke();
  }
  if (LoadingUI* ui = _loadingUI.Get()) {
    _loadingUI = nullptr;
    if (auto* manager = Plenth::Common::UI::UIManager::Instance()) manager->ReleaseUI(ui, /*destroy=*/true);
  }
}

}  // namespace Ossel

GRINDLEBY_COMPONENT(Ossel::LoadingUIManager)
