#pragma once

#include <string_view>

#include "engine/core/Ref.h"
#include "engine/coroutine/Coroutine.h"
#include "framework/CustomUtils/SingletonMono.h"
#include "game/ModuleLinks/GameoverScreen.h"
#include "modules/MenuGameover/UIController/GameoverUI.h"

namespace Scarrow {

// Opens the game-over screen at the end of a death and carries out its retry: the same
// level is built again behind the curtains and the HUD reopens.
class GameoverUIManager : public CustomUtils::SingletonMono<GameoverUIManager>, public GameoverScreen {
 public:
  static constexpr std::string_view UI_PATH = "Ossel/GameoverUI";
  // After the screen is released, before the character takes control again.
  static constexpr float RETRY_CONTROL_DELAY = 0.4f;  // seconds

  void ShowUI() override;
  // Once per screen: later presses do nothing.
  void OnRetryButtonClicked();

  Ossel::GameoverUI* UI() const { return _gameoverUI.Get(); }

 protected:
  void OnAwake() override;

 private:
  engine::Coroutine IE_Retry();

  engine::Ref<Ossel::GameoverUI> _gameoverUI;
  bool _isRetryButtonClicked = false;
};

}  // namespace Scarrow
