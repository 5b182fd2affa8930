#pragma once

#include <string_view>

#include "engine/core/Ref.h"
#include "engine/coroutine/Coroutine.h"
#include "framework/CustomUtils/SingletonMono.h"
#include "game/ModuleLinks/GameplayHud.h"
#include "modules/MenuGameplay/UIController/GameplayUI.h"

namespace Ossel {

// Opens the HUD when play starts and after a retry, wires its buttons (home, replay, skip)
// and carries out what they ask; gameplay reaches it as its GameplayHud.
class GameplayUIManager : public CustomUtils::SingletonMono<GameplayUIManager>, public Scarrow::GameplayHud {
 public:
  static constexpr std::string_view UI_PATH = "Ossel/GameplayUI";

  void ShowUI();
  void ReleaseUI() override;

  bool IsUIEnabled() const override;
  bool IsRequestRestartLevel() const override { return _isRequestRestartLevel; }
  GameplayUI* UI() const { return _gameplayUI.Get(); }

  void ToggleLevelText(bool status) override;
  void SetCurrentLevelText(int levelIndex);
  void SetCurrentLevelText(std::string_view text) override;
  void SetHomeBtnIntractableStatus(bool isIntractable) override;
  void SetReplayBtnIntractableStatus(bool isIntractable) override;
  // Ignored while a replay is under way.
  void SetSkipLevelBtnIntractableStatus(bool isIntractable) override;
  void ShowComingSoonLevelPopup() override;

  void OnButtonHomeClick();
  void OnButtonRestartClick();
  void OnButtonSkipLevelClick();

 protected:
  void OnAwake() override;

 private:
  engine::Coroutine IE_RestartLevel(int homeCount);

  engine::Ref<GameplayUI> _gameplayUI;
  bool _isRequestRestartLevel = false;
  // Counts the trips home: a replay started before one does not rebuild the level after it.
  int _homeCount = 0;
  int _replaysUnderway = 0;
};

}  // namespace Ossel
