/*
 * Polls the bound keys and the gamepad each frame and raises move and jump events on the hub. Only
 * the stick's last direction is remembered, to detect its release.
 */
#include "game/Managers/InputManager.h"

#include "engine/input/Input.h"
#include "engine/resources/ComponentRegistry.h"
#include "game/Managers/ControlKeys.h"
#include "game/Managers/EventManager.h"

namespace Scarrow {
namespace {

using engine::GamepadButton;
using engine::Input;

// Any non-zero deflection counts as a full direction; no threshold is applied here.
int StickDirection() {
  const float x = Input::GamepadHorizontal();
  return x < 0.0f ? -1 : (x > 0.0f ? 1 : 0);
}

}  // namespace

void InputManager::Update() {
  const int stick = StickDirection();
  // Going from 1 to 0 or from 1 to -1 counts as a release; going from 0 to 1 does not.
  const bool stickReleased = _lastStickDirection != 0 && stick != _lastStickDirection;
  // Stored before the hub check, so the direction stays current even in frames without a hub.
  _lastStickDirection = stick;

  EventManager* events = EventManager::Instance();
  if (events == nullptr) return;

  const engine::KeyBindings& keys = ControlKeys::Current();
  if (keys.Pressed(ControlKeys::kJump) || Input::GetGamepadButtonDown(GamepadButton::South)) {
    events->CharacterJump.Invoke();
  }

  const bool left = keys.Held(ControlKeys::kLeft) || Input::GetGamepadButton(GamepadButton::DPadLeft) || stick < 0;
  const bool right = keys.Held(ControlKeys::kRight) || Input::GetGamepadButton(GamepadButton::DPadRight) || stick > 0;
  if (left) {
    events->CharacterMove.Invoke(-1);
  } else if (right) {
    events->CharacterMove.Invoke(1);
  }

  if (keys.Released(ControlKeys::kLeft) || keys.Released(ControlKeys::kRight) ||
      Input::GetGamepadButtonUp(GamepadButton::DPadLeft) ||
      Input::GetGamepadButtonUp(GamepadButton::DPadRight) || stickReleased) {
    events->CharacterMove.Invoke(0);
  }
}

}  // namespace Scarrow

GRINDLEBY_COMPONENT(Scarrow::InputManager)
