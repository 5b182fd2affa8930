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

class MainMenuManager : public CustomUtils::SingletonMono<MainMenuManager> {
 public:
  // Says so in the log and, as the menu will, removes the character; the level and the HUD
  // are already gone when home leads here.
  void ShowUI();
};

class SettingManager : public CustomUtils::SingletonMono<SettingManager> {};
class SkinSelectionPopupUIManager : public CustomUtils::SingletonMono<SkinSelectionPopupUIManager> {};

}  // namespace Ossel
