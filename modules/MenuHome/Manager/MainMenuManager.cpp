/*
 * Opens the main menu, listens to its buttons and to the event hub while it is up, and leads from
 * it into play, settings, skins or the leaderboard. ShowUI and ReleaseUI both go through Unwire,
 * so subscriptions do not pile up or outlast a release. Play is a coroutine: the level is built
 * behind closed curtains, the HUD replaces the menu, and a second later the character is shown and
 * can be controlled.
 */
#include "modules/MenuHome/Manager/MainMenuManager.h"

#include "engine/resources/ComponentRegistry.h"
#include "framework/Common/UI/UIManager.h"
#include "game/Character/Character.h"
#include "game/GameConfigs/CoroutineWaitTime.h"
#include "game/Level/LevelManager.h"
#include "game/Managers/CharacterManager.h"
#include "game/Managers/EventManager.h"
#include "game/Managers/TransitionManager.h"
#include "game/SaveData/SaveDataManager.h"
#include "game/Skin/SkinManager.h"
#include "game/Skin/SkinSO.h"
#include "modules/Common/AppManager.h"
#include "modules/Common/C.h"
#include "modules/Leaderboard/Manager/LeaderboardManager.h"
#include "modules/MenuGameplay/Manager/GameplayUIManager.h"
#include "modules/MenuHome/Manager/QuitGamePrompt.h"
#include "modules/MenuPopupSkinSelection/Manager/SkinSelectionPopupUIManager.h"
#include "modules/MenuSetting/Manager/SettingManager.h"

namespace Ossel {

void MainMenuManager::ShowUI() {
  // Shown again while open, the same screen comes back: it is wired once.
  Unwire();
  _mainMenuUI = AppManager::ShowUI<MainMenuUI>(UI_PATH, false, C::CanvasLayer::Mid);
  MainMenuUI* ui = _mainMenuUI.Get();
  if (ui == nullptr) return;
  ShowSkinInUse();
  // Removes a character left from play; the HUD's home button only hides it and takes its control
  // away.
  if (auto* characters = Scarrow::CharacterManager::Instance(); characters && characters->GetCharacter()) {
    characters->DestroyCurrentPlayer();
  }
  ui->OnPlayButtonTapped.Add(this, &MainMenuManager::OnButtonPlayClick);
  ui->OnSettingsButtonTapped.Add(this, &MainMenuManager::OnSettingsButtonTapped);
  ui->OnSkinSelectionButtonTapped.Add(this, &MainMenuManager::OnSkinSelectionButtonTapped);
  ui->OnLeaderBoardButtonTapped.Add(this, &MainMenuManager::OnLeaderBoardButtonTapped);
  ui->OnBackKeyPressed.Add(this, &MainMenuManager::OnBackKeyPressed);
  SubscribeEventHub();

  Scarrow::SkinManager* skins = Scarrow::SkinManager::Instance();
  // The check runs before HasNewSkin is read below, so the new-skin mark reflects its result.
  // Without a skin manager the mark is turned off.
  if (skins != nullptr) skins->CheckNewSkins();
  ui->ResetMusicButton();
  ui->ResetSoundButton();
  ui->ToggleNewSkinNoti(skins != nullptr && skins->HasNewSkin());
  if (auto* leaderboard = LeaderboardManager::Instance()) ui->SetRankTMP(leaderboard->CreateLeaderboardUserData().Rank);
  // Play is accepted again only once the menu has been shown anew.
  _isPlayClicked = false;
}

void MainMenuManager::ReleaseUI() {
  // Unwiring needs the reference, so it comes before the reference is cleared.
  Unwire();
  MainMenuUI* ui = _mainMenuUI.Get();
  _mainMenuUI = nullptr;
  if (ui == nullptr) return;
  if (auto* manager = Plenth::Common::UI::UIManager::Instance()) manager->ReleaseUI(ui, /*destroy=*/true);
}

void MainMenuManager::Unwire() {
  // The hub is left first and regardless of the screen: its subscriptions belong to this manager
  // and must go even when the screen no longer exists.
  UnsubscribeEventHub();
  MainMenuUI* ui = _mainMenuUI.Get();
  if (ui == nullptr) return;
  ui->OnPlayButtonTapped.RemoveAll(this);
  ui->OnSettingsButtonTapped.RemoveAll(this);
  ui->OnSkinSelectionButtonTapped.RemoveAll(this);
  ui->OnLeaderBoardButtonTapped.RemoveAll(this);
  ui->OnBackKeyPressed.RemoveAll(this);
}

// The hub's handlers point at this object, so they are removed before it goes away. A duplicate
// instance skips this.
void MainMenuManager::OnDestroy() {
  if (!IsDuplicate()) UnsubscribeEventHub();
}

void MainMenuManager::SubscribeEventHub() {
  if (auto* events = Scarrow::EventManager::Instance()) {
    events->ChooseSkin.Add(this, &MainMenuManager::OnChooseSkin);
    events->ResetNewSkinNoti.Add(this, &MainMenuManager::OnResetNewSkinNoti);
  }
}

void MainMenuManager::UnsubscribeEventHub() {
  if (auto* events = Scarrow::EventManager::Instance()) {
    events->ChooseSkin.Remove(this, &MainMenuManager::OnChooseSkin);
    events->ResetNewSkinNoti.Remove(this, &MainMenuManager::OnResetNewSkinNoti);
  }
}

void MainMenuManager::ShowSkinInUse() {
  MainMenuUI* ui = _mainMenuUI.Get();
  Scarrow::SkinManager* skins = Scarrow::SkinManager::Instance();
  if (ui == nullptr || skins == nullptr) return;
  // With no skin in use the picture stays as it is.
  if (const std::shared_ptr<Scarrow::SkinSO> skin = skins->UsingSkin()) ui->SetCharacterImg(skin->CharacterSpr());
}

// The skin manager has already taken the choice when this runs (it subscribed first).
void MainMenuManager::OnChooseSkin(std::shared_ptr<Scarrow::SkinSO>) { ShowSkinInUse(); }

void MainMenuManager::OnResetNewSkinNoti() {
  if (MainMenuUI* ui = _mainMenuUI.Get()) ui->ToggleNewSkinNoti(false);
}

void MainMenuManager::OnButtonPlayClick() {
  // The menu stays up for the second in which the curtains close, so a second tap could start
  // another IE_Play and build the level twice.
  if (_isPlayClicked) return;
  _isPlayClicked = true;
  StartCoroutine(IE_Play());
}

engine::Coroutine MainMenuManager::IE_Play() {
  if (auto* curtains = Scarrow::TransitionManager::Instance()) curtains->Close();
  // Gives the curtains time to close, so the menu is not seen giving way to the level.
  co_await Scarrow::CoroutineWaitTime::OneSecond();
  if (auto* levels = Scarrow::LevelManager::Instance()) {
    Scarrow::SaveDataManager* save = Scarrow::SaveDataManager::Instance();
    // The saved level is read after the wait; without a save manager play starts at level 1.
    levels->CreateLevel(save != nullptr ? save->GetUserData().CurrentLevel : 1);
  }
  if (auto* curtains = Scarrow::TransitionManager::Instance()) curtains->Open();
  if (auto* hud = GameplayUIManager::Instance()) hud->ShowUI();
  // The coroutine runs on this manager, not on the screen, so it carries on after the menu is
  // destroyed.
  ReleaseUI();
  co_await Scarrow::CoroutineWaitTime::OneSecond();
  // The character is looked up only after the second wait, because it may have gone in the
  // meantime; then nothing is left to do.
  Scarrow::CharacterManager* characters = Scarrow::CharacterManager::Instance();
  Scarrow::Character* character = characters != nullptr ? characters->GetCharacter() : nullptr;
  if (character == nullptr) co_return;
  character->ChangeState(Scarrow::Character::State::CanControl);
  character->Show();
}

void MainMenuManager::OnSettingsButtonTapped() {
  // Settings takes the menu's place, so the menu is destroyed first and has to be built again by
  // ShowUI on return. Skins and the leaderboard leave it open.
  ReleaseUI();
  if (auto* settings = SettingManager::Instance()) settings->ShowUI();
}

void MainMenuManager::OnSkinSelectionButtonTapped() {
  if (auto* skins = SkinSelectionPopupUIManager::Instance()) skins->ShowUI();
}

void MainMenuManager::OnLeaderBoardButtonTapped() {
  if (auto* leaderboard = LeaderboardManager::Instance()) leaderboard->ShowUI();
}

void MainMenuManager::OnBackKeyPressed() { QuitGamePrompt::Ask(); }

}  // namespace Ossel

GRINDLEBY_COMPONENT(Ossel::MainMenuManager)
