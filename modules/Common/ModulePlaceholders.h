#pragma once

#include "framework/CustomUtils/SingletonMono.h"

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

class MainMenuManager : public CustomUtils::SingletonMono<MainMenuManager> {};
class GameplayUIManager : public CustomUtils::SingletonMono<GameplayUIManager> {};
class SettingManager : public CustomUtils::SingletonMono<SettingManager> {};
class SkinSelectionPopupUIManager : public CustomUtils::SingletonMono<SkinSelectionPopupUIManager> {};
class LeaderboardManager : public CustomUtils::SingletonMono<LeaderboardManager> {};

}  // namespace Ossel

namespace Scarrow {

class GameoverUIManager : public CustomUtils::SingletonMono<GameoverUIManager> {};
class MenuPopupNoticeManager : public CustomUtils::SingletonMono<MenuPopupNoticeManager> {};
class MenuPopupNotice2OptionsManager : public CustomUtils::SingletonMono<MenuPopupNotice2OptionsManager> {};

}  // namespace Scarrow
