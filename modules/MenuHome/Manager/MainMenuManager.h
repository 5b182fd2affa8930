#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/coroutine/Coroutine.h"
#include "engine/resources/FieldList.h"
#include "framework/CustomUtils/SingletonMono.h"
#include "modules/MenuHome/UIController/MainMenuUI.h"

namespace Scarrow {
class SkinSO;
}

namespace Ossel {

// Shows the main menu and carries out its buttons: play builds the player's level behind the
// curtains and hands over to the HUD; settings replaces the menu; skins and the leaderboard
// open above it; the back key asks before quitting.
class MainMenuManager : public CustomUtils::SingletonMono<MainMenuManager> {
 public:
  static constexpr std::string_view UI_PATH = "Ossel/MainMenuUI";

  // Shows and wires the menu (after loading, from settings, from the HUD's home button).
  void ShowUI();
  // Unwires and destroys the menu screen.
  void ReleaseUI();

  MainMenuUI* UI() const { return _mainMenuUI.Get(); }

  void OnDestroy() override;

  static void DescribeFields(engine::FieldList<MainMenuManager>&) {}

 private:
  void OnButtonPlayClick();
  void OnSettingsButtonTapped();
  void OnSkinSelectionButtonTapped();
  void OnLeaderBoardButtonTapped();
  void OnBackKeyPressed();
  void OnChooseSkin(std::shared_ptr<Scarrow::SkinSO> skin);
  void OnResetNewSkinNoti();
  void ShowSkinInUse();
  void Unwire();
  void SubscribeEventHub();
  void UnsubscribeEventHub();
  engine::Coroutine IE_Play();

  engine::Ref<MainMenuUI> _mainMenuUI;
  bool _isPlayClicked = false;
};

}  // namespace Ossel
