#pragma once

#include "framework/CustomUtils/SingletonMono.h"
#include "game/Leaderboard/LeaderboardItemData.h"

// Modules of the app that are not built yet. Each only takes its place among the modules,
// under its own name, so the start sequence and the module list are complete; each is
// replaced, with its template's fields, when its module is built.

namespace Ossel {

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
