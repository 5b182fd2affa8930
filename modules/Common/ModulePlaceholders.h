#pragma once

#include <string_view>

#include "framework/CustomUtils/SingletonMono.h"
#include "game/ModuleLinks/GameoverScreen.h"
#include "game/ModuleLinks/GameplayHud.h"
#include "game/ModuleLinks/ModuleLinks.h"

// Modules of the app that are not built yet. Each only takes its place among the modules,
// under its own name, so the start sequence and the module list are complete; each is
// replaced, with its template's fields, when its module is built.

namespace Ossel {

// The loading screen.
class LoadingUIManager : public CustomUtils::SingletonMono<LoadingUIManager> {
 public:
  // Shows nothing yet; keeps the start sequence's place for the loading screen.
  void ShowUI() {}
};

class MainMenuManager : public CustomUtils::SingletonMono<MainMenuManager> {
 public:
  // Shows nothing yet; the settings screen comes back here when it closes.
  void ShowUI() {}
};

// The in-game HUD. It registers as gameplay's GameplayHud already; with no screen yet it is
// never on screen, so gameplay skips what it would show, as it does with no HUD at all.
class GameplayUIManager : public CustomUtils::SingletonMono<GameplayUIManager>, public Scarrow::GameplayHud {
 public:
  bool IsUIEnabled() const override { return false; }
  void ToggleLevelText(bool) override {}
  void SetCurrentLevelText(std::string_view) override {}
  void SetHomeBtnIntractableStatus(bool) override {}
  void SetReplayBtnIntractableStatus(bool) override {}
  void SetSkipLevelBtnIntractableStatus(bool) override {}
  void ShowComingSoonLevelPopup() override {}

 protected:
  void OnAwake() override { Scarrow::ModuleLinks::Register<Scarrow::GameplayHud>(*this); }
};


}  // namespace Ossel

namespace Scarrow {

// The game-over screen's module. It registers as gameplay's GameoverScreen already; with no
// screen yet, the end of a death shows nothing.
class GameoverUIManager : public CustomUtils::SingletonMono<GameoverUIManager>, public GameoverScreen {
 public:
  void ShowUI() override {}

 protected:
  void OnAwake() override { ModuleLinks::Register<GameoverScreen>(*this); }
};

}  // namespace Scarrow
