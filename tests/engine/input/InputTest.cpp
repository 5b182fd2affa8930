/*
 * Drives the static Input class frame by frame with hand-built SDL events and Inject calls, then
 * checks what its queries report. Small builders fill in zeroed SDL_Event values, and Frame starts
 * a new frame before feeding them, so each expectation describes exactly one frame. Input keeps
 * its state between calls and between tests, which is why the fixture resets it on both sides of a
 * test. The key tests also cover presses and releases that share a frame, where the release is
 * reported one frame later. Pointers, gamepad and typed text follow the same frame rhythm.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/input/Input.h"

namespace engine {
namespace {

// Type and state have to agree, so both come from the one flag. The key symbol is derived from the
// scancode through SDL's current layout, which keeps the two fields consistent with each other.
SDL_Event KeyEvent(bool down, SDL_Scancode scancode, bool repeat = false) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.repeat = repeat ? 1 : 0;
  e.key.keysym.scancode = scancode;
  e.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
  return e;
}
SDL_Event Down(SDL_Scancode s = SDL_SCANCODE_SPACE) { return KeyEvent(true, s); }
SDL_Event Repeat(SDL_Scancode s = SDL_SCANCODE_SPACE) { return KeyEvent(true, s, true); }
SDL_Event Up(SDL_Scancode s = SDL_SCANCODE_SPACE) { return KeyEvent(false, s); }

// The defaults describe a real left click from mouse 0. Passing SDL_TOUCH_MOUSEID as the source
// makes it one of the mouse events SDL generates from a touch.
SDL_Event MouseButton(bool down, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.which = which;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}
SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.which = which;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}
// SDL gives finger positions as fractions of the window from 0 to 1, not pixels. The default touch
// device 1 stands for a real screen, and SDL_MOUSE_TOUCHID marks a touch made from a mouse click.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 1) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = touch;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}
SDL_Event PadButton(bool down, SDL_JoystickID pad, SDL_GameControllerButton button) {
  SDL_Event e{};
  e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
  e.cbutton.which = pad;
  e.cbutton.button = static_cast<Uint8>(button);
  return e;
}
// The value is SDL's raw signed 16-bit reading, from -32768 to 32767, so scaling it to a float is
// left to Input.
SDL_Event PadAxis(SDL_JoystickID pad, SDL_GameControllerAxis axis, Sint16 value) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.which = pad;
  e.caxis.axis = static_cast<Uint8>(axis);
  e.caxis.value = value;
  return e;
}

class InputTest : public testing::Test {
 protected:
  // Input is static, so a key still held when one test ends would otherwise reach the next.
  // Resetting at both ends also protects other suites in the same program.
  void SetUp() override { Input::Reset(); }
  void TearDown() override { Input::Reset(); }
  // One frame: begin it, then feed its events.
  static void Frame(const std::vector<SDL_Event>& events = {}) {
    // BeginFrame has to come before the events: it ends the previous frame's pressed and released
    // answers, and it is where a release put off from the last frame comes due.
    Input::BeginFrame();
    for (const SDL_Event& e : events) Input::HandleSdlEvent(e);
  }
};

struct KeyFrame {
  std::vector<SDL_Event> events;
  const char* expected;  // "D" down, "H" held, "U" up this frame, in that order; "" for nothing
};
struct KeyCase {
  const char* name;
  std::vector<KeyFrame> frames;
};

// Folds the three queries into one string in a fixed order, so a single comparison checks all of
// them. A key released and pressed again within a frame gives "DHU".
std::string SpaceState() {
  std::string s;
  if (Input::GetKeyDown(Key::Space)) s += "D";
  if (Input::GetKey(Key::Space)) s += "H";
  if (Input::GetKeyUp(Key::Space)) s += "U";
  return s;
}

// In the tap case Down and Up arrive together: frame 0 reads "DH", frame 1 has no events but reads
// "U", and frame 2 reads "". Without the delay, code that polls GetKey once a frame would miss the
// tap.
TEST_F(InputTest, KeySequencesGivePressedHeldReleasedPerFrame) {
  const std::vector<KeyCase> cases = {
      {"press, hold, release", {{{Down()}, "DH"}, {{}, "H"}, {{}, "H"}, {{Up()}, "U"}, {{}, ""}}},
      {"key repeat is not a new press", {{{Down()}, "DH"}, {{Repeat()}, "H"}, {{Repeat(), Repeat()}, "H"}}},
      {"tap inside one frame is seen down, then up", {{{Down(), Up()}, "DH"}, {{}, "U"}, {{}, ""}}},
      {"release and press again in one frame", {{{Down()}, "DH"}, {{Up(), Down()}, "DHU"}, {{}, "H"}}},
      {"tap, then press again before the deferred release", {{{Down(), Up(), Down()}, "DH"}, {{}, "H"}}},
      {"release without a press", {{{Up()}, ""}, {{}, ""}}},
      {"other keys do not touch it", {{{Down(SDL_SCANCODE_A), Down(SDL_SCANCODE_Z)}, ""}, {{Up(SDL_SCANCODE_A)}, ""}}},
  };
  for (const KeyCase& c : cases) {
    // Some sequences end with Space still held, such as the key repeat one, and that would spoil
    // the first frame of the next case.
    Input::Reset();
    for (size_t f = 0; f < c.frames.size(); ++f) {
      Frame(c.frames[f].events);
      EXPECT_EQ(SpaceState(), c.frames[f].expected) << c.name << ", frame " << f;
    }
  }
}

TEST_F(InputTest, ScancodesMapToKeys) {
  const std::vector<std::pair<SDL_Scancode, Key>> table = {
      {SDL_SCANCODE_SPACE, Key::Space}, {SDL_SCANCODE_A, Key::A},         {SDL_SCANCODE_D, Key::D},
      {SDL_SCANCODE_W, Key::W},         {SDL_SCANCODE_S, Key::S},         {SDL_SCANCODE_LEFT, Key::Left},
      {SDL_SCANCODE_RIGHT, Key::Right}, {SDL_SCANCODE_UP, Key::Up},       {SDL_SCANCODE_DOWN, Key::Down},
      {SDL_SCANCODE_ESCAPE, Key::Escape}, {SDL_SCANCODE_RETURN, Key::Return}, {SDL_SCANCODE_KP_ENTER, Key::Return},
      {SDL_SCANCODE_BACKSPACE, Key::Backspace}, {SDL_SCANCODE_TAB, Key::Tab}, {SDL_SCANCODE_F1, Key::F1},
      {SDL_SCANCODE_F2, Key::F2},       {SDL_SCANCODE_F3, Key::F3},       {SDL_SCANCODE_F11, Key::F11},
      {SDL_SCANCODE_F12, Key::F12},     {SDL_SCANCODE_P, Key::P},         {SDL_SCANCODE_R, Key::R},
      {SDL_SCANCODE_B, Key::B},         {SDL_SCANCODE_J, Key::J},         {SDL_SCANCODE_Z, Key::Z},
      {SDL_SCANCODE_0, Key::Num0},      {SDL_SCANCODE_1, Key::Num1},      {SDL_SCANCODE_9, Key::Num9},
      {SDL_SCANCODE_LSHIFT, Key::LeftShift}, {SDL_SCANCODE_RCTRL, Key::RightCtrl}};
  for (const auto& [scancode, key] : table) {
    Input::Reset();
    Frame({Down(scancode)});
    // Walks through every Key below Count rather than asking for the expected one alone, so a
    // scancode that also sets a second key fails too. Return and keypad Enter share Key::Return on
    // purpose.
    for (int k = 0; k < static_cast<int>(Key::Count); ++k) {
      EXPECT_EQ(Input::GetKeyDown(static_cast<Key>(k)), static_cast<Key>(k) == key) << SDL_GetScancodeName(scancode);
    }
  }
}

TEST_F(InputTest, InjectedPressIsDownThisFrameAndHeldUntilReleased) {
  Input::BeginFrame();
  // Injected after BeginFrame, the press belongs to the frame already running and is seen as down
  // at once, with no SDL event involved.
  Input::InjectKey(Key::D, true);
  EXPECT_TRUE(Input::GetKeyDown(Key::D));
  for (int i = 0; i < 3; ++i) {
    Frame();
    EXPECT_TRUE(Input::GetKey(Key::D));
    EXPECT_FALSE(Input::GetKeyDown(Key::D));
  }
  // A physical press of the same key overlaps the injected one; the key lasts until both let go.
  Frame({Down(SDL_SCANCODE_D)});
  // Two sources now hold D. Dropping the injected one must not report a release, because the
  // physical key is still down; only the Up event in the next frame ends it.
  Input::InjectKey(Key::D, false);
  EXPECT_TRUE(Input::GetKey(Key::D));
  EXPECT_FALSE(Input::GetKeyUp(Key::D));
  Frame({Up(SDL_SCANCODE_D)});
  EXPECT_TRUE(Input::GetKeyUp(Key::D));
  EXPECT_FALSE(Input::GetKey(Key::D));
}

TEST_F(InputTest, BackKeyIsEscapeOrThePhonesBackButton) {
  Frame({Down(SDL_SCANCODE_ESCAPE)});
  EXPECT_TRUE(Input::GetBackKeyDown());
  Frame();
  EXPECT_FALSE(Input::GetBackKeyDown());  // held is not pressed again
  // Escape goes up and the phone's back button goes down in the same frame, so the back key counts
  // as pressed again while Key::Escape itself reads as not held.
  Frame({Up(SDL_SCANCODE_ESCAPE), Down(SDL_SCANCODE_AC_BACK)});
  EXPECT_TRUE(Input::GetBackKeyDown());
  EXPECT_FALSE(Input::GetKey(Key::Escape));
  Frame({Up(SDL_SCANCODE_AC_BACK)});
  EXPECT_FALSE(Input::GetBackKeyDown());
  Input::InjectKey(Key::Escape, true);
  EXPECT_TRUE(Input::GetBackKeyDown());
}

TEST_F(InputTest, TouchIsCountedOnceDespiteItsSyntheticMouseEvents) {
  // The window size turns finger fractions into pixels: 0.25 × 200 = 50 and 0.5 × 400 = 200. The
  // synthetic mouse event carries that same point, so only the pointer count shows whether it was
  // ignored.
  Input::SetWindowSize(200, 400);
  Frame({Finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f), MouseButton(true, 50, 200, SDL_TOUCH_MOUSEID)});
  ASSERT_EQ(Input::Pointers().size(), 1u);
  EXPECT_EQ(Input::Pointers()[0].id, 7);
  EXPECT_EQ(Input::Pointers()[0].position, Vector2(50, 200));
  EXPECT_EQ(Input::Pointers()[0].phase, PointerPhase::Began);
  Frame();
  ASSERT_EQ(Input::Pointers().size(), 1u);
  EXPECT_EQ(Input::Pointers()[0].phase, PointerPhase::Stationary);
  Frame({Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f), MouseMotion(100, 200, SDL_TOUCH_MOUSEID)});
  ASSERT_EQ(Input::Pointers().size(), 1u);
  EXPECT_EQ(Input::Pointers()[0].phase, PointerPhase::Moved);
  EXPECT_EQ(Input::Pointers()[0].position, Vector2(100, 200));
  Frame({Finger(SDL_FINGERUP, 7, 0.5f, 0.5f), MouseButton(false, 100, 200, SDL_TOUCH_MOUSEID)});
  ASSERT_EQ(Input::Pointers().size(), 1u);
  EXPECT_EQ(Input::Pointers()[0].phase, PointerPhase::Ended);
  // An ended pointer stays in the list for the frame that reports Ended and is gone in the next
  // one.
  Frame();
  EXPECT_TRUE(Input::Pointers().empty());
}

TEST_F(InputTest, MouseIsPointerMinusOneThroughTheLetterboxMapping) {
  // A 90×160 game area drawn at x 20…200 of the window, twice its size.
  Input::SetPointerMapping(Input::LetterboxMapping(Rect{20, 0, 180, 320}, Vector2{90, 160}));
  // The scale is 180 / 90 = 2, so window x 110 becomes (110 - 20) / 2 = 45 and y 160 becomes 80.
  // The right button at 0, 0 must neither add a pointer nor move the left button's one.
  Frame({MouseMotion(5, 5), MouseButton(true, 110, 160), MouseButton(true, 0, 0, 0, SDL_BUTTON_RIGHT)});
  ASSERT_EQ(Input::Pointers().size(), 1u);
  EXPECT_EQ(Input::Pointers()[0].id, -1);
  EXPECT_EQ(Input::Pointers()[0].position, Vector2(45, 80));
  // Mouse clicks SDL echoes as touches are not a second pointer.
  Frame({Finger(SDL_FINGERDOWN, 0, 0.5f, 0.5f, SDL_MOUSE_TOUCHID), MouseMotion(200, 320)});
  ASSERT_EQ(Input::Pointers().size(), 1u);
  EXPECT_EQ(Input::Pointers()[0].position, Vector2(90, 160));
  EXPECT_EQ(Input::Pointers()[0].phase, PointerPhase::Moved);
  Frame({MouseButton(false, 200, 320)});
  EXPECT_EQ(Input::Pointers()[0].phase, PointerPhase::Ended);
}

TEST_F(InputTest, PointersKeepTheirOrderAndATapLastsTwoFrames) {
  Input::SetWindowSize(100, 100);
  // Finger 3 lands before finger 1, and the list keeps that order of arrival instead of sorting by
  // id. Finger 1 reads Began, then Ended, then disappears, while finger 3 stays at index 0.
  Frame({Finger(SDL_FINGERDOWN, 3, 0.1f, 0.1f), Finger(SDL_FINGERDOWN, 1, 0.9f, 0.9f), Finger(SDL_FINGERUP, 1, 0.9f, 0.9f)});
  ASSERT_EQ(Input::Pointers().size(), 2u);
  EXPECT_EQ(Input::Pointers()[0].id, 3);
  EXPECT_EQ(Input::Pointers()[1].id, 1);
  EXPECT_EQ(Input::Pointers()[1].phase, PointerPhase::Began);  // lifted in the same frame: seen down first
  Frame();
  ASSERT_EQ(Input::Pointers().size(), 2u);
  EXPECT_EQ(Input::Pointers()[0].phase, PointerPhase::Stationary);
  EXPECT_EQ(Input::Pointers()[1].phase, PointerPhase::Ended);
  Frame();
  ASSERT_EQ(Input::Pointers().size(), 1u);
  EXPECT_EQ(Input::Pointers()[0].id, 3);

  // Finger 3 is still down at index 0, so the injected pointer 9 appears at index 1. Its press is
  // a frame old by the time it is let go, so Ended shows at once rather than a frame later.
  Input::InjectPointer(9, {4, 5}, true);
  Frame();
  Input::InjectPointer(9, {6, 5}, true);
  EXPECT_EQ(Input::Pointers()[1].phase, PointerPhase::Moved);
  Input::InjectPointer(9, {6, 5}, false);
  EXPECT_EQ(Input::Pointers()[1].phase, PointerPhase::Ended);
}

TEST_F(InputTest, GamepadButtonsAndStickFromEventsAndInjection) {
  EXPECT_FALSE(Input::HasGamepad());
  // SDL's A button is read as South. The raw minimum -32768 has to come out as -1, although the
  // positive side ends at 32767 and a plain division by that would overshoot.
  Frame({PadButton(true, 5, SDL_CONTROLLER_BUTTON_A), PadButton(true, 5, SDL_CONTROLLER_BUTTON_DPAD_LEFT),
         PadAxis(5, SDL_CONTROLLER_AXIS_LEFTX, -32768)});
  EXPECT_TRUE(Input::GetGamepadButtonDown(GamepadButton::South));
  EXPECT_TRUE(Input::GetGamepadButton(GamepadButton::DPadLeft));
  EXPECT_FALSE(Input::GetGamepadButton(GamepadButton::East));
  EXPECT_FLOAT_EQ(Input::GamepadHorizontal(), -1.0f);
  // Unplugging releases what it held.
  SDL_Event removed{};
  removed.type = SDL_CONTROLLERDEVICEREMOVED;
  // The removal names the same joystick id as the events above; its buttons then report a normal
  // release and its stick returns to 0.
  removed.cdevice.which = 5;
  Frame({removed});
  EXPECT_TRUE(Input::GetGamepadButtonUp(GamepadButton::South));
  EXPECT_FALSE(Input::GetGamepadButton(GamepadButton::DPadLeft));
  EXPECT_FLOAT_EQ(Input::GamepadHorizontal(), 0.0f);

  Frame();
  Input::InjectGamepadButton(GamepadButton::East, true);
  EXPECT_TRUE(Input::HasGamepad());
  EXPECT_TRUE(Input::GetGamepadButtonDown(GamepadButton::East));
  // These pairs fit a dead zone of 0.2 with the rest stretched to the full range: 0.6 gives (0.6 -
  // 0.2) / 0.8 = 0.5, 0.1 and -0.19 give 0, and 1 stays 1.
  const std::vector<std::pair<float, float>> stick = {{0.1f, 0.0f}, {-0.19f, 0.0f}, {0.6f, 0.5f}, {-0.6f, -0.5f}, {1.0f, 1.0f}};
  for (const auto& [raw, expected] : stick) {
    Input::InjectGamepadHorizontal(raw);
    EXPECT_NEAR(Input::GamepadHorizontal(), expected, 1e-6f) << raw;
  }
  Frame();
  Input::InjectGamepadButton(GamepadButton::East, false);
  EXPECT_TRUE(Input::GetGamepadButtonUp(GamepadButton::East));
}

TEST_F(InputTest, TypedTextLastsOneFrame) {
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  // The é is two bytes in UTF-8 and must pass through whole. Text from the event and from
  // InjectText is joined in order of arrival, and the next BeginFrame empties it.
  std::strcpy(text.text.text, "h\xC3\xA9");
  Frame({text});
  Input::InjectText("llo");
  EXPECT_EQ(Input::TypedText(), "h\xC3\xA9llo");
  Frame();
  EXPECT_EQ(Input::TypedText(), "");
}

}  // namespace
}  // namespace engine
