/*
 * Shows the game-over screen and runs the retry sequence. ShowUI fills the screen and hooks up its
 * retry button; the first tap starts the IE_Retry coroutine, which closes the curtain, rebuilds
 * the level, brings back the gameplay HUD, releases this screen and finally gives control to the
 * character. _isRetryButtonClicked spans both: it is set on the tap and cleared by the next
 * ShowUI.
 */
#include "modules/MenuGameover/Manager/GameoverUIManager.h"

#include <string>

#include "engine/resources/ComponentRegistry.h"
#include "framework/Common/UI/UIManager.h"
#include "framework/CustomUtils/Yielders.h"
#include "game/Character/Character.h"
#include "game/GameConfigs/CoroutineWaitTime.h"
#include "game/Level/LevelManager.h"
#include "game/Managers/CharacterManager.h"
#include "game/Managers/DeathCounterManager.h"
#include "game/Managers/TransitionManager.h"
#include "game/ModuleLinks/ModuleLinks.h"
#include "game/SaveData/SaveDataManager.h"
#include "game/Skin/SkinManager.h"
#include "game/Skin/SkinSO.h"
#include "modules/Common/AppManager.h"
#include "modules/Common/C.h"
#include "modules/MenuGameplay/Manager/GameplayUIManager.h"

namespace Scarrow {

// Registers this object under the GameoverScreen interface, so other modules can reach it without
// naming this class.
void GameoverUIManager::OnAwake() { ModuleLinks::Register<GameoverScreen>(*this); }

void GameoverUIManager::ShowUI() {
  _gameoverUI = Ossel::AppManager::ShowUI<Ossel::GameoverUI>(UI_PATH, false, Ossel::C::CanvasLayer::Mid);
  Ossel::GameoverUI* ui = _gameoverUI.Get();
  if (ui == nullptr) return;
  if (SkinManager* skins = SkinManager::Instance()) {
    if (const std::shared_ptr<SkinSO> skin = skins->UsingSkin()) ui->SetCharacterImg(skin->CharacterDeathSpr());
  }
  // Assignment replaces the previous handler, so showing the screen again does not stack them. The
  // lambda holds this, so the manager has to outlive the button's use.
  ui->ClickButtonRetry = [this] { OnRetryButtonClicked(); };
  const int deaths = DeathCounterManager::Instance() ? DeathCounterManager::Instance()->NumberOfDeath() : 0;
  if (engine::Text* label = ui->NumberOfDeathTMP()) label->SetText("x " + std::to_string(deaths));
  _isRetryButtonClicked = false;
}

void GameoverUIManager::OnRetryButtonClicked() {
  // The sequence lasts over a second, and a further tap in that time would otherwise start a
  // second one.
  if (_isRetryButtonClicked) return;
  _isRetryButtonClicked = true;
  StartCoroutine(IE_Retry());
}

engine::Coroutine GameoverUIManager::IE_Retry() {
  if (TransitionManager* curtains = TransitionManager::Instance()) curtains->Close();
  // Gives the curtain a second to close before the level is swapped behind it.
  co_await CoroutineWaitTime::OneSecond();
  if (LevelManager* levels = LevelManager::Instance()) {
    SaveDataManager* save = SaveDataManager::Instance();
    // Without a save manager the retry falls back to level 1.
    levels->CreateLevel(save != nullptr ? save->GetUserData().CurrentLevel : 1);
  }
  if (Ossel::GameplayUIManager* hud = Ossel::GameplayUIManager::Instance()) hud->ShowUI();
  if (TransitionManager* curtains = TransitionManager::Instance()) curtains->Open();
  if (Ossel::GameoverUI* ui = _gameoverUI.Get()) {
    _gameoverUI = nullptr;
    if (Plenth::Common::UI::UIManager* manager = Plenth::Common::UI::UIManager::Instance()) {
      manager->ReleaseUI(ui, /*destroy=*/true);
    }
  }
  co_await CustomUtils::Yielders::Get(RETRY_CONTROL_DELAY);
  // Looked up after the wait, so this is the character the manager holds once the new level
  // exists.
  CharacterManager* characters = CharacterManager::Instance();
  Character* character = characters != nullptr ? characters->GetCharacter() : nullptr;
  if (character == nullptr) co_return;
  // Input and facing are reset before control is granted, so a direction left from before the
  // death does not carry over.
  character->Movement()->ResetInputDirection();
  character->Visual()->ResetFacingDirection();
  character->ChangeState(Character::State::CanControl);
  character->Show();
}

}  // namespace Scarrow

GRINDLEBY_COMPONENT(Scarrow::GameoverUIManager)
