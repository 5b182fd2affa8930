#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

union SDL_Event;

namespace engine {

// Later keys are added at the end, before Count.
enum class Key : uint8_t {
  Space, A, D, W, S, Left, Right, Up, Down, Escape, Return, Backspace, Tab, F1, F2, F3, F11, F12, P, R,
  B, C, E, F, G, H, I, J, K, L, M, N, O, Q, T, U, V, X, Y, Z,
  Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
  LeftShift, RightShift, LeftCtrl, RightCtrl, Count
};

enum class GamepadButton : uint8_t { South, East, West, North, DPadLeft, DPadRight, DPadUp, DPadDown, Start, Back, Count };

enum class PointerPhase : uint8_t { Began, Moved, Stationary, Ended };

// One finger or the mouse's left button; `id` -1 is the mouse.
struct Pointer {
  int64_t id = -1;
  Vector2 position;  // output pixels, origin top left
  PointerPhase phase = PointerPhase::Began;
};

// Input as of this frame: pressed, held and released. The app feeds it from SDL events
// (or a replay); tests inject directly. Each physical press is counted once.
class Input {
 public:
  static bool GetKey(Key key);
  static bool GetKeyDown(Key key);
  static bool GetKeyUp(Key key);
  // Escape, the phone's back button or a gamepad's Back, pressed this frame.
  static bool GetBackKeyDown();

  static bool GetGamepadButton(GamepadButton button);
  static bool GetGamepadButtonDown(GamepadButton button);
  static bool GetGamepadButtonUp(GamepadButton button);
  // Left stick x in -1…1 with a dead zone.
  static float GamepadHorizontal();
  // A gamepad is connected, or gamepad input was injected since the last Reset.
  static bool HasGamepad();
  // Stick values below this magnitude read as 0; the rest is rescaled to reach 1.
  static constexpr float kStickDeadZone = 0.2f;

  // Pointers that are down or ended this frame, in the order they went down.
  static const std::vector<Pointer>& Pointers();
  // Text typed this frame (UTF-8), for input fields.
  static const std::string& TypedText();

  // Called by the frame loop before feeding this frame's events. A release that arrives in the
  // same frame as its press takes effect at the next BeginFrame, so every press is seen down.
  static void BeginFrame();
  static void HandleSdlEvent(const SDL_Event& event);

  // Window pixels → game-area pixels, set by the display (letterboxing); identity until set.
  static void SetPointerMapping(std::function<Vector2(Vector2)> windowToGame);
  // The window size in pixels, to place touches (SDL reports them in 0…1 of the window).
  static void SetWindowSize(int width, int height);
  // The mapping for a game area of `gameSize` pixels drawn into `areaInWindow` (window pixels).
  static std::function<Vector2(Vector2)> LetterboxMapping(Rect areaInWindow, Vector2 gameSize);

  // Injection for replays and tests; applies from the current frame.
  static void InjectKey(Key key, bool down);
  static void InjectGamepadButton(GamepadButton button, bool down);
  // Left stick x before the dead zone, -1…1; holds until injected again.
  static void InjectGamepadHorizontal(float x);
  static void InjectPointer(int64_t id, Vector2 position, bool down);
  static void InjectText(const std::string& utf8);
  // Forgets all input state, the mapping and the window size; gamepads stay connected.
  static void Reset();
};

}  // namespace engine
