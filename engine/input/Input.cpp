/*
 * Gathers SDL events and injected input into one shared state that the game polls during a frame.
 * BeginFrame must run before the frame's events: it ages the presses and pointers and clears the
 * typed text. HandleSdlEvent and the Inject calls then feed the same press states and pointer
 * helpers, so replays take the same path as devices. Mouse and touch positions go through the
 * pointer mapping into game coordinates, while injected positions are stored as given.
 */
#include "engine/input/Input.h"
#include "engine/input/UiClicks.h"

#include <SDL.h>

#include <array>
#include <cmath>
#include <map>
#include <optional>

#include "engine/input/Gamepads.h"
#include "engine/input/internal/PressState.h"

namespace engine {
namespace {

// The source id of replayed and test input, apart from any device.
constexpr int64_t kInjected = INT64_MIN;

struct PointerEntry {
  Pointer pointer;
  bool endPending = false;  // lifted in the frame it went down
};

struct InputState {
  std::array<PressState, static_cast<size_t>(Key::Count)> keys;
  PressState backButton;
  std::array<PressState, static_cast<size_t>(GamepadButton::Count)> buttons;
  std::map<int64_t, float> stickX;  // raw left-stick x by gamepad (kInjected for replays)
  // Stays set until Reset, so HasGamepad holds for a whole replay without a device.
  bool gamepadInjected = false;
  std::vector<PointerEntry> entries;
  std::vector<Pointer> pointers;  // the view Pointers() returns, rebuilt on change
  std::string text;
  std::function<Vector2(Vector2)> mapping;
  // Scales SDL's 0 to 1 touch coordinates to the window; at 0 the size is asked from SDL.
  int windowWidth = 0;
  int windowHeight = 0;
};

InputState& State() {
  static InputState state;
  return state;
}

std::optional<Key> KeyOf(SDL_Scancode scancode) {
  // By physical position, so the movement keys sit in the same place on every layout.
  switch (scancode) {
    case SDL_SCANCODE_SPACE: return Key::Space;
    case SDL_SCANCODE_A: return Key::A;
    case SDL_SCANCODE_D: return Key::D;
    case SDL_SCANCODE_W: return Key::W;
    case SDL_SCANCODE_S: return Key::S;
    case SDL_SCANCODE_LEFT: return Key::Left;
    case SDL_SCANCODE_RIGHT: return Key::Right;
    case SDL_SCANCODE_UP: return Key::Up;
    case SDL_SCANCODE_DOWN: return Key::Down;
    case SDL_SCANCODE_ESCAPE: return Key::Escape;
    case SDL_SCANCODE_RETURN: return Key::Return;
    // Both Enter keys give Return; each press keeps its own scancode as source.
    case SDL_SCANCODE_KP_ENTER: return Key::Return;
    case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
    case SDL_SCANCODE_TAB: return Key::Tab;
    case SDL_SCANCODE_F1: return Key::F1;
    case SDL_SCANCODE_F2: return Key::F2;
    case SDL_SCANCODE_F3: return Key::F3;
    case SDL_SCANCODE_F11: return Key::F11;
    case SDL_SCANCODE_F12: return Key::F12;
    case SDL_SCANCODE_P: return Key::P;
    case SDL_SCANCODE_R: return Key::R;
    case SDL_SCANCODE_B: return Key::B;
    case SDL_SCANCODE_C: return Key::C;
    case SDL_SCANCODE_E: return Key::E;
    case SDL_SCANCODE_F: return Key::F;
    case SDL_SCANCODE_G: return Key::G;
    case SDL_SCANCODE_H: return Key::H;
    case SDL_SCANCODE_I: return Key::I;
    case SDL_SCANCODE_J: return Key::J;
    case SDL_SCANCODE_K: return Key::K;
    case SDL_SCANCODE_L: return Key::L;
    case SDL_SCANCODE_M: return Key::M;
    case SDL_SCANCODE_N: return Key::N;
    case SDL_SCANCODE_O: return Key::O;
    case SDL_SCANCODE_Q: return Key::Q;
    case SDL_SCANCODE_T: return Key::T;
    case SDL_SCANCODE_U: return Key::U;
    case SDL_SCANCODE_V: return Key::V;
    case SDL_SCANCODE_X: return Key::X;
    case SDL_SCANCODE_Y: return Key::Y;
    case SDL_SCANCODE_Z: return Key::Z;
    case SDL_SCANCODE_0: return Key::Num0;
    case SDL_SCANCODE_1: return Key::Num1;
    case SDL_SCANCODE_2: return Key::Num2;
    case SDL_SCANCODE_3: return Key::Num3;
    case SDL_SCANCODE_4: return Key::Num4;
    case SDL_SCANCODE_5: return Key::Num5;
    case SDL_SCANCODE_6: return Key::Num6;
    case SDL_SCANCODE_7: return Key::Num7;
    case SDL_SCANCODE_8: return Key::Num8;
    case SDL_SCANCODE_9: return Key::Num9;
    case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
    case SDL_SCANCODE_RSHIFT: return Key::RightShift;
    case SDL_SCANCODE_LCTRL: return Key::LeftCtrl;
    case SDL_SCANCODE_RCTRL: return Key::RightCtrl;
    default: return std::nullopt;
  }
}

std::optional<GamepadButton> ButtonOf(uint8_t button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return GamepadButton::South;
    case SDL_CONTROLLER_BUTTON_B: return GamepadButton::East;
    case SDL_CONTROLLER_BUTTON_X: return GamepadButton::West;
    case SDL_CONTROLLER_BUTTON_Y: return GamepadButton::North;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return GamepadButton::DPadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return GamepadButton::DPadRight;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return GamepadButton::DPadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return GamepadButton::DPadDown;
    case SDL_CONTROLLER_BUTTON_START: return GamepadButton::Start;
    case SDL_CONTROLLER_BUTTON_BACK: return GamepadButton::Back;
    default: return std::nullopt;
  }
}

// No range check here: callers must reject Key::Count and above first, or the index would leave
// the array.
PressState& KeyState(Key key) { return State().keys[static_cast<size_t>(key)]; }
PressState& ButtonState(GamepadButton button) { return State().buttons[static_cast<size_t>(button)]; }

// Must follow each change to the entries, or Pointers() would show the old state.
void RebuildPointerView() {
  InputState& s = State();
  s.pointers.clear();
  for (const PointerEntry& e : s.entries) s.pointers.push_back(e.pointer);
}

// Skips pointers that have ended or are about to, so the same id can go down again in the same
// frame; the list then holds two entries with that id. The result points into the vector, so do
// not keep it once an entry is added or erased.
PointerEntry* LivePointer(int64_t id) {
  for (PointerEntry& e : State().entries) {
    if (e.pointer.id == id && e.pointer.phase != PointerPhase::Ended && !e.endPending) return &e;
  }
  return nullptr;
}

void PointerDown(int64_t id, Vector2 position) {
  if (LivePointer(id) != nullptr) return;
  State().entries.push_back({Pointer{id, position, PointerPhase::Began}, false});
  RebuildPointerView();
}

void PointerMove(int64_t id, Vector2 position) {
  PointerEntry* e = LivePointer(id);
  // An event without real movement must not turn Stationary into Moved.
  if (e == nullptr || e->pointer.position == position) return;
  e->pointer.position = position;
  // Began outlasts movement in the same frame; otherwise readers would miss the start.
  if (e->pointer.phase != PointerPhase::Began) e->pointer.phase = PointerPhase::Moved;
  RebuildPointerView();
}

void PointerUp(int64_t id, Vector2 position) {
  PointerEntry* e = LivePointer(id);
  if (e == nullptr) return;
  e->pointer.position = position;
  // A tap that goes down and up within one frame is shown as Began now and Ended in the next
  // frame, when BeginFrame acts on endPending. Ending it here would hide the press.
  if (e->pointer.phase == PointerPhase::Began) {
    e->endPending = true;
  } else {
    e->pointer.phase = PointerPhase::Ended;
  }
  RebuildPointerView();
}

Vector2 MapWindowPoint(Vector2 windowPixels) {
  const auto& mapping = State().mapping;
  return mapping ? mapping(windowPixels) : windowPixels;
}

Vector2 TouchWindowPoint(const SDL_TouchFingerEvent& finger) {
  int width = State().windowWidth;
  int height = State().windowHeight;
  // Falls back on the event's own window when no size was set.
  if (width <= 0 || height <= 0) {
    if (SDL_Window* window = SDL_GetWindowFromID(finger.windowID)) SDL_GetWindowSize(window, &width, &height);
  }
  // With no size at all, the 0 to 1 values pass through unscaled.
  if (width <= 0 || height <= 0) width = height = 1;
  return {finger.x * static_cast<float>(width), finger.y * static_cast<float>(height)};
}

// Lets go of what the gamepad still held, so that unplugging it does not leave a button down or
// its last stick value in GamepadHorizontal.
void ReleaseGamepad(int64_t instanceId) {
  InputState& s = State();
  for (PressState& b : s.buttons) b.Release(instanceId);
  s.stickX.erase(instanceId);
}

}  // namespace

// Key::Count and higher read as not pressed, which keeps the index inside the array.
bool Input::GetKey(Key key) { return key < Key::Count && KeyState(key).held(); }
bool Input::GetKeyDown(Key key) { return key < Key::Count && KeyState(key).down(); }
bool Input::GetKeyUp(Key key) { return key < Key::Count && KeyState(key).up(); }
// One question for three sources: Escape, the system back button and the gamepad's Back.
bool Input::GetBackKeyDown() {
  return KeyState(Key::Escape).down() || State().backButton.down() || GetGamepadButtonDown(GamepadButton::Back);
}

bool Input::GetGamepadButton(GamepadButton b) { return b < GamepadButton::Count && ButtonState(b).held(); }
bool Input::GetGamepadButtonDown(GamepadButton b) { return b < GamepadButton::Count && ButtonState(b).down(); }
bool Input::GetGamepadButtonUp(GamepadButton b) { return b < GamepadButton::Count && ButtonState(b).up(); }

// Takes the stick pushed furthest either way, then rescales the range beyond the dead zone to 0 to
// 1, so motion starts from 0 without a jump. With a dead zone of 0.2, for instance, x = -0.6 gives
// (0.6 - 0.2) / 0.8 = 0.5, returned as -0.5.
float Input::GamepadHorizontal() {
  float strongest = 0.0f;
  for (const auto& [id, x] : State().stickX) {
    if (std::fabs(x) > std::fabs(strongest)) strongest = x;
  }
  const float magnitude = std::fabs(strongest);
  if (magnitude < kStickDeadZone) return 0.0f;
  const float scaled = std::fmin(1.0f, (magnitude - kStickDeadZone) / (1.0f - kStickDeadZone));
  return std::copysign(scaled, strongest);
}

bool Input::HasGamepad() { return Gamepads::Count() > 0 || State().gamepadInjected; }

// The reference shows later changes: pointer events and BeginFrame rebuild the vector, so copy it
// to keep a frame's pointers.
const std::vector<Pointer>& Input::Pointers() { return State().pointers; }
const std::string& Input::TypedText() { return State().text; }

void Input::BeginFrame() {
  InputState& s = State();
  UiClicks::BeginFrame();
  for (PressState& k : s.keys) k.BeginFrame();
  s.backButton.BeginFrame();
  for (PressState& b : s.buttons) b.BeginFrame();
  // Ended pointers go before pending ends are turned into Ended; the other way round, a quick
  // tap's end would be erased unseen.
  std::erase_if(s.entries, [](const PointerEntry& e) { return e.pointer.phase == PointerPhase::Ended; });
  for (PointerEntry& e : s.entries) {
    if (e.endPending) {
      e.endPending = false;
      e.pointer.phase = PointerPhase::Ended;
    } else {
      e.pointer.phase = PointerPhase::Stationary;
    }
  }
  RebuildPointerView();
  s.text.clear();
}

void Input::HandleSdlEvent(const SDL_Event& event) {
  InputState& s = State();
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const bool down = event.type == SDL_KEYDOWN;
      const SDL_Scancode scancode = event.key.keysym.scancode;
      PressState* state = nullptr;
      // Android's back button comes as this scancode and has its own state, apart from the Key
      // list.
      if (scancode == SDL_SCANCODE_AC_BACK) {
        state = &s.backButton;
      } else if (std::optional<Key> key = KeyOf(scancode)) {
        state = &KeyState(*key);
      }
      if (state == nullptr) break;
      down ? state->Press(scancode) : state->Release(scancode);
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Touches come again as mouse events; the finger events already counted them.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
      const Vector2 at = MapWindowPoint({static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
      // The mouse is pointer -1, and only its left button counts.
      event.type == SDL_MOUSEBUTTONDOWN ? PointerDown(-1, at) : PointerUp(-1, at);
      break;
    }
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) break;
      PointerMove(-1, MapWindowPoint({static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)}));
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
      // Mouse clicks SDL turns into touches are counted as the mouse.
      if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
      const Vector2 at = MapWindowPoint(TouchWindowPoint(event.tfinger));
      const int64_t id = event.tfinger.fingerId;
      if (event.type == SDL_FINGERDOWN) PointerDown(id, at);
      else if (event.type == SDL_FINGERUP) PointerUp(id, at);
      else PointerMove(id, at);
      break;
    }
    case SDL_TEXTINPUT:
      // Appends, since several text events can come in one frame.
      s.text += event.text.text;
      break;
    case SDL_CONTROLLERDEVICEADDED:
      // For this event `which` is a device index; the other gamepad events carry an instance id.
      Gamepads::Add(event.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      ReleaseGamepad(event.cdevice.which);
      Gamepads::Remove(event.cdevice.which);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (std::optional<GamepadButton> button = ButtonOf(event.cbutton.button)) {
        PressState& state = ButtonState(*button);
        // The source must be the instance id, as ReleaseGamepad releases by that same id.
        event.type == SDL_CONTROLLERBUTTONDOWN ? state.Press(event.cbutton.which) : state.Release(event.cbutton.which);
      }
      break;
    case SDL_CONTROLLERAXISMOTION:
      if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
        // SDL's axis runs from -32768 to 32767; the lowest value gives about -1.00003, which the
        // clamp brings to -1.
        s.stickX[event.caxis.which] = std::fmax(-1.0f, static_cast<float>(event.caxis.value) / 32767.0f);
      }
      break;
    default:
      break;
  }
}

void Input::SetPointerMapping(std::function<Vector2(Vector2)> windowToGame) { State().mapping = std::move(windowToGame); }

void Input::SetWindowSize(int width, int height) {
  State().windowWidth = width;
  State().windowHeight = height;
}

std::function<Vector2(Vector2)> Input::LetterboxMapping(Rect areaInWindow, Vector2 gameSize) {
  // An empty area would divide by zero; the empty function returned makes window points pass
  // unchanged.
  if (areaInWindow.width <= 0.0f || areaInWindow.height <= 0.0f) return {};
  const Vector2 scale{gameSize.x / areaInWindow.width, gameSize.y / areaInWindow.height};
  // For an 800 x 600 area at (100, 0) and a 400 x 300 game the scale is 0.5, so window point (500,
  // 300) becomes (200, 150). Points outside the area are not clamped: x = 60 becomes -20.
  return [areaInWindow, scale](Vector2 p) {
    return Vector2{(p.x - areaInWindow.x) * scale.x, (p.y - areaInWindow.y) * scale.y};
  };
}

void Input::InjectKey(Key key, bool down) {
  if (key >= Key::Count) return;
  down ? KeyState(key).Press(kInjected) : KeyState(key).Release(kInjected);
}

void Input::InjectGamepadButton(GamepadButton button, bool down) {
  if (button >= GamepadButton::Count) return;
  State().gamepadInjected = true;
  down ? ButtonState(button).Press(kInjected) : ButtonState(button).Release(kInjected);
}

void Input::InjectGamepadHorizontal(float x) {
  State().gamepadInjected = true;
  // The value stays until the next call or Reset, and competes with real gamepads for the
  // strongest stick.
  State().stickX[kInjected] = std::fmax(-1.0f, std::fmin(1.0f, x));
}

// Callers state only up or down: a down is a new press or a move depending on whether the pointer
// is live, and an up for an unknown id does nothing.
void Input::InjectPointer(int64_t id, Vector2 position, bool down) {
  if (!down) {
    PointerUp(id, position);
  } else if (LivePointer(id) != nullptr) {
    PointerMove(id, position);
  } else {
    PointerDown(id, position);
  }
}

void Input::InjectText(const std::string& utf8) { State().text += utf8; }

void Input::Reset() {
  // Also drops the pointer mapping and window size, which must be set again; the controllers
  // opened by Gamepads stay open.
  State() = InputState{};
  UiClicks::Reset();
}

}  // namespace engine
