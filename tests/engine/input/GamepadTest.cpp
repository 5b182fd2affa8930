/*
 * Checks gamepad input, rumble and mapping files by driving the engine with a virtual SDL
 * joystick. Plug attaches the device and keeps a handle to it, tests set its buttons and axes
 * through that handle, and Frame carries the resulting SDL events into Input. Rumble travels the
 * other way: Haptics reaches SDL, which calls RecordRumble, which writes into the fixture's log.
 * The fixture detaches the device and resets Input after each test, since that state is static and
 * would carry over.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/haptics/Haptics.h"
#include "engine/input/Gamepads.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

// The strengths of the latest real rumble and how many there were. SDL holds a pointer to it while
// the device is attached.
struct RumbleLog {
  int calls = 0;
  Uint16 low = 0;
  Uint16 high = 0;
};

int SDLCALL RecordRumble(void* userdata, Uint16 low, Uint16 high) {
  // The same pointer that Plug stores in desc.userdata.
  auto* log = static_cast<RumbleLog*>(userdata);
  // SDL also calls this with zeros when the rumble's time is up.
  if (low == 0 && high == 0) return 0;
  ++log->calls;
  log->low = low;
  log->high = high;
  return 0;
}

// A gamepad SDL believes is plugged in: hot-plug and rumble go through SDL's real paths.
class GamepadTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    Input::Reset();
  }
  // Closes the test's handle before detaching the device, and shuts the subsystem down last
  // because the calls before it still need SDL. The checks let it run after a test that never
  // plugged in or that unplugged by itself.
  void TearDown() override {
    if (joystick_ != nullptr) SDL_JoystickClose(joystick_);
    if (deviceIndex_ >= 0) SDL_JoystickDetachVirtual(deviceIndex_);
    Gamepads::CloseAll();
    Input::Reset();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }

  void Plug() {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Test Pad";
    desc.userdata = &rumble_;
    desc.Rumble = RecordRumble;
    deviceIndex_ = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(deviceIndex_, 0) << SDL_GetError();
    // A handle of the test's own, needed to set virtual buttons and axes; the engine opens the pad
    // for itself.
    joystick_ = SDL_JoystickOpen(deviceIndex_);
    ASSERT_NE(joystick_, nullptr) << SDL_GetError();
  }

  // One frame of whatever SDL has queued.
  static void Frame() {
    // Input's new frame begins before the events are pumped, so presses and releases that arrive
    // now count as this frame's.
    Input::BeginFrame();
    SDL_JoystickUpdate();
    SDL_Event e;
    while (SDL_PollEvent(&e)) Input::HandleSdlEvent(e);
  }

  RumbleLog rumble_;
  int deviceIndex_ = -1;
  SDL_Joystick* joystick_ = nullptr;
};

TEST_F(GamepadTest, WithoutAGamepadHapticsDoNothingQuietly) {
  Frame();
  LogCapture log;
  EXPECT_FALSE(Input::HasGamepad());
  EXPECT_FALSE(Haptics::HeavyImpulse());
  // Asked twice, as a missing pad must stay quiet on repeated calls and not just on the first.
  EXPECT_FALSE(Haptics::HeavyImpulse());
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(GamepadTest, HotPlugButtonsStickAndRumble) {
  Plug();
  Frame();
  ASSERT_TRUE(Input::HasGamepad());
  EXPECT_EQ(Gamepads::Count(), 1);

  SDL_JoystickSetVirtualButton(joystick_, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
  // 32767 is the largest value of a signed 16-bit axis and must read as exactly 1.
  SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTX, 32767);
  Frame();
  EXPECT_TRUE(Input::GetGamepadButtonDown(GamepadButton::South));
  EXPECT_FLOAT_EQ(Input::GamepadHorizontal(), 1.0f);

  EXPECT_TRUE(Haptics::HeavyImpulse());
  EXPECT_EQ(rumble_.calls, 1);
  // Both motors at the top of the 16-bit range, which is full strength.
  EXPECT_EQ(rumble_.low, 0xFFFF);
  EXPECT_EQ(rumble_.high, 0xFFFF);

  // Unplugged while held: the press ends and rumble has nowhere to go.
  SDL_JoystickClose(joystick_);
  // Cleared, as deviceIndex_ is below, so that TearDown does not close or detach a second time.
  joystick_ = nullptr;
  ASSERT_EQ(SDL_JoystickDetachVirtual(deviceIndex_), 0);
  deviceIndex_ = -1;
  Frame();
  EXPECT_EQ(Gamepads::Count(), 0);
  EXPECT_FALSE(Input::HasGamepad());
  EXPECT_TRUE(Input::GetGamepadButtonUp(GamepadButton::South));
  EXPECT_FLOAT_EQ(Input::GamepadHorizontal(), 0.0f);
  EXPECT_FALSE(Haptics::HeavyImpulse());
  // Still the one call from before: the refused impulse never reached the device.
  EXPECT_EQ(rumble_.calls, 1);
}

// A pad SDL does not know gets its mapping from the file in the data folder.
TEST_F(GamepadTest, AMappingFileTeachesSDLAnUnknownPad) {
  const char* guidText = "03000000a7ee00001e5d000010010000";
  const SDL_JoystickGUID guid = SDL_JoystickGetGUIDFromString(guidText);
  // The test proves something only if SDL has no mapping for this pad beforehand.
  ASSERT_EQ(SDL_GameControllerMappingForGUID(guid), nullptr);

  const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / "grindleby-gamepad-mappings";
  std::filesystem::create_directories(folder);
  const std::filesystem::path file = folder / Gamepads::kMappingFileName;
  // A comment line and one mapping, so the count of 1 below also shows that the comment is not
  // taken for a mapping.
  std::ofstream(file) << "# a comment\n" << guidText << ",Odd Pad,a:b3,b:b1,platform:Linux,\n";
  // A file that does not exist adds nothing and gives 0.
  EXPECT_EQ(Gamepads::LoadMappings(folder / "missing.txt"), 0);
  LogCapture log;
  EXPECT_EQ(Gamepads::LoadMappings(file), 1);
  EXPECT_EQ(log.Count("[Input] 1 gamepad mappings added from"), 1);
  char* mapping = SDL_GameControllerMappingForGUID(guid);
  ASSERT_NE(mapping, nullptr);
  EXPECT_NE(std::string(mapping).find("Odd Pad,a:b3"), std::string::npos) << mapping;
  // SDL allocates the returned string and leaves it to the caller to free.
  SDL_free(mapping);
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace engine
