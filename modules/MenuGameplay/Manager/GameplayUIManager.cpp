/*
 * Runs the HUD's life cycle: ShowUI opens the screen, hands its three buttons callbacks into this
 * manager and resets the per-screen state; ReleaseUI lets go of it and destroys it. Restart works
 * as a coroutine that closes the curtains, waits a second and then rebuilds the level. A trip home
 * can happen during that wait, so _homeCount tells a waking replay whether it is still wanted, and
 * _replaysUnderway counts the overlapping ones. The small setters do nothing when no HUD is held.
 */
#include "modules/MenuGameplay/Manager/GameplayUIManager.h"

#include <string>

#include "engine/resources/ComponentRegistry.h"
#include "framework/Common/UI/UIManager.h"
#include "game/Character/Character.h"
#include "game/Common/CheatSwitches.h"
#include "game/GameConfigs/CoroutineWaitTime.h"
#include "game/Level/LevelManager.h"
#include "game/Managers/AdManager.h"
#include "game/Managers/CharacterManager.h"
#include "game/Managers/EventManager.h"
#include "game/Managers/TransitionManager.h"
#include "game/ModuleLinks/ModuleLinks.h"
#include "game/SaveData/SaveDataManager.h"
#include "modules/Common/AppManager.h"
#include "modules/Common/C.h"
#include "modules/Common/ModulePlaceholders.h"
#include "modules/MenuHome/Manager/MainMenuManager.h"
#include "modules/MenuPopupNotice/Manager/MenuPopupNoticeManager.h"

namespace Ossel {

namespace {

// Null when there is no save manager; ShowUI then falls back to level 1 with the touch controls
// shown.
Scarrow::UserData* Record() {
  Scarrow::SaveDataManager* save = Scarrow::SaveDataManager::Instance();
  return save != nullptr ? &save->GetUserData() : nullptr;
}

// Without a popup manager the message goes to the log and onClose is dropped, not run. onClose may
// be empty, as in the no-ads notice.
void ShowNotice(const std::string& title, const std::string& message, std::function<void()> onClose) {
  Scarrow::MenuPopupNoticeManager* notice = Scarrow::MenuPopupNoticeManager::Instance();
  if (notice == nullptr) {
    engine::Log::Warning("[GameplayUI] No notice popup to say: " + message);
    return;
  }
  notice->ShowUI();
  notice->Setup(title, message, std::move(onClose));
}

}  // namespace

void GameplayUIManager::OnAwake() { Scarrow::ModuleLinks::Register<Scarrow::GameplayHud>(*this); }

void GameplayUIManager::ShowUI() {
  _gameplayUI = AppManager::ShowUI<GameplayUI>(UI_PATH, false, C::CanvasLayer::Mid);
  GameplayUI* ui = _gameplayUI.Get();
  if (ui == nullptr) return;
  // Assigning replaces the previous callback, so opening the HUD again still leaves one action per
  // button. The lambdas hold this, so the manager must outlive the screen's use of them.
  ui->ClickButtonRestartLevel = [this] { OnButtonRestartClick(); };
  ui->ClickButtonHome = [this] { OnButtonHomeClick(); };
  ui->ClickButtonSkipLevel = [this] { OnButtonSkipLevelClick(); };
  const Scarrow::UserData* record = Record();
  SetCurrentLevelText(record != nullptr ? record->CurrentLevel : 1);
  ui->ToggleControlBtns(record == nullptr || record->IsEnableControl);
  _isRequestRestartLevel = false;
  ui->SetHomeBtnIntractableStatus(true);
  ui->SetReplayBtnIntractableStatus(true);
  // Set on the screen itself, not through this class's own setter, which ignores calls while a
  // replay is flagged.
  ui->SetSkipLevelBtnIntractableStatus(true);
}

void GameplayUIManager::ReleaseUI() {
  GameplayUI* ui = _gameplayUI.Get();
  // The reference is cleared before the release, so UI() and IsUIEnabled() report the HUD as
  // closed from here on, even if there is no UI manager to destroy it.
  _gameplayUI = nullptr;
  if (ui == nullptr) return;
  if (Plenth::Common::UI::UIManager* manager = Plenth::Common::UI::UIManager::Instance()) {
    manager->ReleaseUI(ui, /*destroy=*/true);
  }
}

bool GameplayUIManager::IsUIEnabled() const {
  const GameplayUI* ui = _gameplayUI.Get();
  // A HUD whose object is already queued for destruction counts as closed, although the reference
  // may still reach it.
  return ui != nullptr && !ui->gameObject()->IsDestroyQueued();
}

void GameplayUIManager::ToggleLevelText(bool status) {
  if (GameplayUI* ui = _gameplayUI.Get()) ui->ToggleLevelTMP(status);
}

void GameplayUIManager::SetCurrentLevelText(int levelIndex) { SetCurrentLevelText("LEVEL " + std::to_string(levelIndex)); }

void GameplayUIManager::SetCurrentLevelText(std::string_view text) {
  if (GameplayUI* ui = _gameplayUI.Get()) ui->SetTextLevelTMP(std::string(text));
}

void GameplayUIManager::SetHomeBtnIntractableStatus(bool isIntractable) {
  if (GameplayUI* ui = _gameplayUI.Get()) ui->SetHomeBtnIntractableStatus(isIntractable);
}

void GameplayUIManager::SetReplayBtnIntractableStatus(bool isIntractable) {
  if (GameplayUI* ui = _gameplayUI.Get()) ui->SetReplayBtnIntractableStatus(isIntractable);
}

void GameplayUIManager::SetSkipLevelBtnIntractableStatus(bool isIntractable) {
  // Both enabling and disabling are ignored here, so the button keeps the state it had when the
  // replay began.
  if (_isRequestRestartLevel) return;
  if (GameplayUI* ui = _gameplayUI.Get()) ui->SetSkipLevelBtnIntractableStatus(isIntractable);
}

void GameplayUIManager::ShowComingSoonLevelPopup() {
  ShowNotice("COMING SOON", "More levels are coming soon! Please try again later", [this] { OnButtonHomeClick(); });
}

void GameplayUIManager::OnButtonHomeClick() {
  // Each waiting replay holds the older count and ends when it wakes. The underway count therefore
  // restarts at zero here, since those replays leave without lowering it.
  ++_homeCount;
  _replaysUnderway = 0;
  _isRequestRestartLevel = false;
  if (Scarrow::CharacterManager* characters = Scarrow::CharacterManager::Instance()) {
    if (Scarrow::Character* character = characters->GetCharacter()) {
      // Control is taken away and the character hidden before the level under it is destroyed.
      character->ChangeState(Scarrow::Character::State::CannotControl);
      character->Hide();
    }
  }
  if (Scarrow::LevelManager* levels = Scarrow::LevelManager::Instance()) levels->DestroyCurrentLevel();
  if (MainMenuManager* menu = MainMenuManager::Instance()) menu->ShowUI();
  ReleaseUI();
}

// The current trip count is copied into the coroutine, to be compared after its wait.
void GameplayUIManager::OnButtonRestartClick() { StartCoroutine(IE_RestartLevel(_homeCount)); }

engine::Coroutine GameplayUIManager::IE_RestartLevel(int homeCount) {
  ++_replaysUnderway;
  _isRequestRestartLevel = true;
  if (Scarrow::TransitionManager* curtains = Scarrow::TransitionManager::Instance()) curtains->Close();
  co_await Scarrow::CoroutineWaitTime::OneSecond();
  // The player went home meanwhile: there is no level to replay.
  if (homeCount != _homeCount) co_return;
  --_replaysUnderway;
  if (Scarrow::TransitionManager* curtains = Scarrow::TransitionManager::Instance()) curtains->Open();
  if (Scarrow::LevelManager* levels = Scarrow::LevelManager::Instance()) levels->RestartLevel();
  // A second press started a second replay: deaths stay ignored until it has run too.
  _isRequestRestartLevel = _replaysUnderway > 0;
}

void GameplayUIManager::OnButtonSkipLevelClick() {
  // With ads switched off the level is skipped at once. Otherwise a rewarded ad must be available,
  // and then only the event is raised; the level is not skipped here.
  if (!Scarrow::CheatSwitches::IsAdOn) {
    if (Scarrow::LevelManager* levels = Scarrow::LevelManager::Instance()) levels->SkipLevel();
    return;
  }
  Scarrow::AdManager* ads = Scarrow::AdManager::Instance();
  if (ads == nullptr || !ads->IsRewardedAdAvailable()) {
    ShowNotice("NOTICE", "No ads available! Please try again later", nullptr);
    return;
  }
  if (Scarrow::EventManager* events = Scarrow::EventManager::Instance()) events->ShowRewardedAd.Invoke();
}

}  // namespace Ossel

GRINDLEBY_COMPONENT(Ossel::GameplayUIManager)
