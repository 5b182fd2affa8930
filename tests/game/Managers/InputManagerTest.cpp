/*
 * Checks how keys, gamepad buttons and the stick turn into move and jump events. The fixture
 * creates the event manager before the input manager and listens to both events, and the tests
 * inject input through Frame, which runs one input frame and one scene step. Moves are recorded
 * per frame, while jumps add up over the whole test. The last test swaps the key bindings, which
 * are shared static state, and puts them back.
 */
#include "game/Managers/InputManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/input/InputReplay.h"
#include "game/Managers/ControlKeys.h"
#include "game/Managers/EventManager.h"
#include "tests/game/Support/AssetSandbox.h"

namespace {

using engine::GamepadButton;
using engine::Input;
using engine::Key;

class InputManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene_.MakeCurrent();
    events_ = engine::GameObject::Create("EventManager")->AddComponent<Scarrow::EventManager>();
    engine::GameObject::Create("InputManager")->AddComponent<Scarrow::InputManager>();
    events_->CharacterMove.Add([this](int32_t direction) { moves_.push_back(direction); });
    events_->CharacterJump.Add([this] { ++jumps_; });
  }
  // One frame with `input` applied at its start; returns the moves raised during it.
  std::vector<int32_t> Frame(const std::function<void()>& input = {}) {
    // Clearing here limits the result to this frame. Input is injected after BeginFrame and before
    // the step, so a press or release belongs to the frame being stepped.
    moves_.clear();
    Input::BeginFrame();
    if (input) input();
    scene_.Step();
    return moves_;
  }

  grindleby::testing::AssetSandbox sandbox_;
  engine::Scene scene_;
  Scarrow::EventManager* events_ = nullptr;
  std::vector<int32_t> moves_;
  int jumps_ = 0;
};

// One way of steering: hold(true) presses it, hold(false) lets it go, and direction is the move
// expected while it is down.
struct MoveCase {
  std::string name;
  std::function<void(bool down)> hold;
  int32_t direction;
};

TEST_F(InputManagerTest, HeldDirectionsMoveEveryFrameAndAReleaseStops) {
  const std::vector<MoveCase> cases = {
      {"A", [](bool d) { Input::InjectKey(Key::A, d); }, -1},
      {"D", [](bool d) { Input::InjectKey(Key::D, d); }, 1},
      {"A and D", [](bool d) { Input::InjectKey(Key::A, d); Input::InjectKey(Key::D, d); }, -1},
      {"left arrow", [](bool d) { Input::InjectKey(Key::Left, d); }, -1},
      {"right arrow", [](bool d) { Input::InjectKey(Key::Right, d); }, 1},
      {"d-pad left", [](bool d) { Input::InjectGamepadButton(GamepadButton::DPadLeft, d); }, -1},
      {"d-pad right", [](bool d) { Input::InjectGamepadButton(GamepadButton::DPadRight, d); }, 1},
      {"stick left", [](bool d) { Input::InjectGamepadHorizontal(d ? -0.9f : 0.0f); }, -1},
      {"stick right", [](bool d) { Input::InjectGamepadHorizontal(d ? 0.9f : 0.0f); }, 1},
  };
  // Four frames per case: press, hold, release and idle give {d}, {d}, {0} and {}. Each case ends
  // with its input released, so the next one starts from rest.
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Frame([&] { c.hold(true); }), std::vector<int32_t>{c.direction});
    EXPECT_EQ(Frame(), std::vector<int32_t>{c.direction});
    EXPECT_EQ(Frame([&] { c.hold(false); }), std::vector<int32_t>{0});
    EXPECT_EQ(Frame(), std::vector<int32_t>{});
  }
  EXPECT_EQ(jumps_, 0);
}

TEST_F(InputManagerTest, ReleasingOneOfTwoHeldKeysSendsTheHeldDirectionThenZero) {
  Frame([] { Input::InjectKey(Key::A, true); Input::InjectKey(Key::D, true); });
  // The frame of the release raises two moves, -1 for A still held and then 0 for D let go. The
  // next frame is back to -1 alone, so the zero does not last.
  EXPECT_EQ(Frame([] { Input::InjectKey(Key::D, false); }), (std::vector<int32_t>{-1, 0}));
  EXPECT_EQ(Frame(), std::vector<int32_t>{-1});
}

TEST_F(InputManagerTest, SpaceAndTheSouthButtonJumpOncePerPress) {
  Frame([] { Input::InjectKey(Key::Space, true); });
  EXPECT_EQ(jumps_, 1);
  Frame();
  EXPECT_EQ(jumps_, 1);
  // Space is let go before the south button goes down, so the second jump comes from a new press
  // with nothing else held.
  Frame([] { Input::InjectKey(Key::Space, false); });
  Frame([] { Input::InjectGamepadButton(GamepadButton::South, true); });
  EXPECT_EQ(jumps_, 2);
  Frame();
  EXPECT_EQ(jumps_, 2);
  EXPECT_TRUE(moves_.empty());
}

TEST_F(InputManagerTest, UpAndWJumpLikeSpaceAndTogetherJumpOnce) {
  for (Key key : {Key::Up, Key::W}) {
    // The jump count carries over from key to key, so each key is measured against the count
    // before its own press, hold and release.
    const int before = jumps_;
    Frame([key] { Input::InjectKey(key, true); });
    Frame();
    Frame([key] { Input::InjectKey(key, false); });
    EXPECT_EQ(jumps_, before + 1) << engine::InputReplay::KeyName(key);
  }
  const int before = jumps_;
  // Three jump keys going down in the same frame must add one jump, not three.
  Frame([] { Input::InjectKey(Key::Up, true); Input::InjectKey(Key::W, true); Input::InjectKey(Key::Space, true); });
  EXPECT_EQ(jumps_, before + 1);
  EXPECT_TRUE(moves_.empty());
}

TEST_F(InputManagerTest, KeysFromTheControlsFileReplaceTheDefaults) {
  const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "grindleby-controls-test";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  // The stream is a temporary that closes at the end of this statement, so the text is on disk
  // before Load reads it.
  std::ofstream(folder / Scarrow::ControlKeys::kFileName) << "jump = J\nleft = Q\n";
  Scarrow::ControlKeys::Load(folder);
  Frame([] { Input::InjectKey(Key::Space, true); });
  // Naming J for jump replaces the default keys and does not add to them, so Space does nothing.
  EXPECT_EQ(jumps_, 0);
  Frame([] { Input::InjectKey(Key::J, true); });
  EXPECT_EQ(jumps_, 1);
  EXPECT_EQ(Frame([] { Input::InjectKey(Key::Q, true); }), std::vector<int32_t>{-1});
  EXPECT_EQ(Frame([] { Input::InjectKey(Key::Q, false); }), std::vector<int32_t>{0});
  // A stays down into the next check, where D still moves right; with the default keys A would win
  // over D.
  EXPECT_EQ(Frame([] { Input::InjectKey(Key::A, true); }), std::vector<int32_t>{});
  // Right kept its default keys.
  EXPECT_EQ(Frame([] { Input::InjectKey(Key::D, true); }), std::vector<int32_t>{1});
  // The bindings outlive the fixture, so without this later tests would run with J and Q. The
  // checks above do not abort the test, so a failed one still leads here.
  Scarrow::ControlKeys::Reset();
  std::filesystem::remove_all(folder);
}

}  // namespace
