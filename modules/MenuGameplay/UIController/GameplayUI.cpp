/*
 * Turns touches on the HUD into game input and manager callbacks, and gives the controls their
 * look. Move and Jump go out through the event hub, while home, replay and skip run the
 * std::function members that the manager fills in. _isControlBtnsToggled decides only whether a
 * press changes a control's tint; the input is sent either way.
 */
#include "modules/MenuGameplay/UIController/GameplayUI.h"

#include "engine/resources/ComponentRegistry.h"
#include "game/Managers/EventManager.h"

namespace Ossel {

namespace {

constexpr engine::Color kShown{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Color kHidden{0.0f, 0.0f, 0.0f, 0.0f};
// Opaque black, unlike kHidden, which is black with zero alpha.
constexpr engine::Color kPressed{0.0f, 0.0f, 0.0f, 1.0f};

void Call(const std::function<void()>& callback) {
  if (callback) callback();
}

}  // namespace

// Move, Jump and the other handlers are listed by name so that authored button events can call
// them. Renaming a string here breaks the data that uses it.
void GameplayUI::DescribeFields(engine::FieldList<GameplayUI>& fields) {
  fields.Inherit<Plenth::Common::UI::UIController>()
      .Field("_levelTMP", &GameplayUI::_levelTMP)
      .Field("_leftBtn", &GameplayUI::_leftBtn)
      .Field("_rightBtn", &GameplayUI::_rightBtn)
      .Field("_jumpBtn", &GameplayUI::_jumpBtn)
      .Field("_homeBtn", &GameplayUI::_homeBtn)
      .Field("_replayBtn", &GameplayUI::_replayBtn)
      .Field("_skipLevelBtn", &GameplayUI::_skipLevelBtn)
      .Field("_isControlBtnsToggled", &GameplayUI::_isControlBtnsToggled)
      .Method("Move", &GameplayUI::Move)
      .Method("Jump", &GameplayUI::Jump)
      .Method("StopJump", &GameplayUI::StopJump)
      .Method("RestartLevel", &GameplayUI::RestartLevel)
      .Method("ReturnToHome", &GameplayUI::ReturnToHome)
      .Method("SkipLevel", &GameplayUI::SkipLevel);
}

void GameplayUI::Tint(engine::Image* image, engine::Color color) {
  if (image != nullptr) image->SetColor(color);
}

void GameplayUI::Move(int32_t direction) {
  // Hidden controls skip the tint, since kPressed or kShown has full alpha and would make them
  // visible again. For direction 1 with the controls shown, the right image turns black and 1 is
  // sent; the release then sends 0 and whitens both sides, because 0 does not say which one was
  // let go.
  if (_isControlBtnsToggled) {
    if (direction > 0) {
      Tint(_rightBtn.Get(), kPressed);
    } else if (direction < 0) {
      Tint(_leftBtn.Get(), kPressed);
    } else {
      Tint(_leftBtn.Get(), kShown);
      Tint(_rightBtn.Get(), kShown);
    }
  }
  if (Scarrow::EventManager* events = Scarrow::EventManager::Instance()) events->CharacterMove.Invoke(direction);
}

void GameplayUI::Jump() {
  if (_isControlBtnsToggled) Tint(_jumpBtn.Get(), kPressed);
  if (Scarrow::EventManager* events = Scarrow::EventManager::Instance()) events->CharacterJump.Invoke();
}

// Restores the tint and raises no event: a jump is sent once, on the press.
void GameplayUI::StopJump() {
  if (_isControlBtnsToggled) Tint(_jumpBtn.Get(), kShown);
}

void GameplayUI::RestartLevel() { Call(ClickButtonRestartLevel); }
void GameplayUI::ReturnToHome() { Call(ClickButtonHome); }
void GameplayUI::SkipLevel() { Call(ClickButtonSkipLevel); }

void GameplayUI::ToggleControlBtns(bool isToggled) {
  // Stored before tinting so that later presses follow the new state. The tint also overwrites any
  // pressed colour still showing.
  _isControlBtnsToggled = isToggled;
  const engine::Color tint = isToggled ? kShown : kHidden;
  Tint(_leftBtn.Get(), tint);
  Tint(_rightBtn.Get(), tint);
  Tint(_jumpBtn.Get(), tint);
}

void GameplayUI::ToggleLevelTMP(bool isToggled) {
  // Switches the label's whole object on or off, where the controls are only made transparent.
  if (engine::Text* label = _levelTMP.Get()) label->gameObject()->SetActive(isToggled);
}

void GameplayUI::SetTextLevelTMP(const std::string& text) {
  if (engine::Text* label = _levelTMP.Get()) label->SetText(text);
}

void GameplayUI::SetHomeBtnIntractableStatus(bool isIntractable) {
  if (engine::Button* button = _homeBtn.Get()) button->SetInteractable(isIntractable);
}

void GameplayUI::SetReplayBtnIntractableStatus(bool isIntractable) {
  if (engine::Button* button = _replayBtn.Get()) button->SetInteractable(isIntractable);
}

void GameplayUI::SetSkipLevelBtnIntractableStatus(bool isIntractable) {
  if (engine::Button* button = _skipLevelBtn.Get()) button->SetInteractable(isIntractable);
}

}  // namespace Ossel

GRINDLEBY_COMPONENT(Ossel::GameplayUI)
