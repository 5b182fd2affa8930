#pragma once

#include <string_view>

#include "framework/CustomUtils/SingletonMono.h"
#include "game/Leaderboard/LeaderboardItemData.h"
#include "game/ModuleLinks/GameoverScreen.h"
#include "game/ModuleLinks/GameplayHud.h"
#include "game/ModuleLinks/ModuleLinks.h"

// Modules of the app that are not built yet. Each only takes its place among the modules,
// under its own name, so the start sequence and the module list are complete; each is
// replaced, with its template's fields, when its module is built.

namespace Ossel {

// The in-game HUD. It registers as gameplay's GameplayHud already; with no screen yet it is
// never on screen, so gameplay skips what it would show, as it does with no HUD at all.
class GameplayUIManager : public CustomUtils::SingletonMono<GameplayUIManager>, public Scarrow::GameplayHud {
 public:
  // Play shows nothing yet.
  void ShowUI() {}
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

// The settings screen, the skin popup and the leaderboard: until each is built, the menu's
// button for it logs one line.
class SettingManager : public CustomUtils::SingletonMono<SettingManager> {
 public:
  void ShowUI();
};
class SkinSelectionPopupUIManager : public CustomUtils::SingletonMono<SkinSelectionPopupUIManager> {
 public:
  void ShowUI();
};
class LeaderboardManager : public CustomUtils::SingletonMono<LeaderboardManager> {
 public:
  void ShowUI();
  // The player's row as the record has it (no rank is drawn until the leaderboard is built).
  Scarrow::LeaderboardItemData CreateLeaderboardUserData();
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

class MenuPopupNoticeManager : public CustomUtils::SingletonMono<MenuPopupNoticeManager> {};
class MenuPopupNotice2OptionsManager : public CustomUtils::SingletonMono<MenuPopupNotice2OptionsManager> {};

}  // namespace Scarrow
