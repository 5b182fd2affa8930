#include "game/Managers/InputManager.h"

#include "engine/input/Input.h"
#include "engine/resources/ComponentRegistry.h"
#include "game/Managers/EventManager.h"

namespace Scarrow {
namespace {

using engine::GamepadButton;
using engine::Input;
using engine::Key;

int StickDirection() {
  const float x = Input::GamepadHorizontal();
  return x < 0.0f ? -1 : (x > 0.0f ? 1 : 0);
}

}  // namespace

void InputManager::Update() {
  const int stick = StickDirection();
  const bool stickReleased = _lastStickDirection != 0 && stick != _lastStickDirection;
  _lastStickDirection = stick;

  EventManager* events = EventManager::Instance();
  if (events == nullptr) return;

  if (Input::GetKeyDown(Key::Space) || Input::GetGamepadButtonDown(GamepadButton::South)) events->CharacterJump.Invoke();

  const bool left = Input::GetKey(Key::A) || Input::GetKey(Key::Left) ||
                    Input::GetGamepadButton(GamepadButton::DPadLeft) || stick < 0;
  const bool right = Input::GetKey(Key::D) || Input::GetKey(Key::Right) ||
                     Input::GetGamepadButton(GamepadButton::DPadRight) || stick > 0;
  if (left) {
    events->CharacterMove.Invoke(-1);
  } else if (right) {
    events->CharacterMove.Invoke(1);
  }

  if (Input::GetKeyUp(Key::A) || Input::GetKeyUp(Key::D) || Input::GetKeyUp(Key::Left) ||
      Input::GetKeyUp(Key::Right) || Input::GetGamepadButtonUp(GamepadButton::DPadLeft) ||
      Input::GetGamepadButtonUp(GamepadButton::DPadRight) || stickReleased) {
    events->CharacterMove.Invoke(0);
  }
}

}  // namespace Scarrow

GRINDLEBY_COMPONENT(Scarrow::InputManager)
