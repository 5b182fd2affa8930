#pragma once

#include "framework/CustomUtils/SingletonMono.h"

// Modules of the app that are not built yet. Each only takes its place among the modules,
// under its own name, so the start sequence and the module list are complete; each is
// replaced, with its template's fields, when its module is built.

namespace Ossel {

// The settings screen and the skin popup: until each is built, the menu's button for it logs
// one line.
class SettingManager : public CustomUtils::SingletonMono<SettingManager> {
 public:
  void ShowUI();
};
class SkinSelectionPopupUIManager : public CustomUtils::SingletonMono<SkinSelectionPopupUIManager> {
 public:
  void ShowUI();
};

}  // namespace Ossel
