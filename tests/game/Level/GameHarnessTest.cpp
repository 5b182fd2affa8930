/*
 * Boots the real game through GameHarness and checks what the harness promises to other tests:
 * input, on-screen taps, events, logs, saved data, the clock and its temporary folders. A test
 * makes a harness, boots a scene, then alternates input with stepped frames and reads the outcome
 * back from the harness. Input needs a frame to take effect, so the order of presses, steps and
 * readings matters. The harness's lifetime bounds its folders, which is why the clean-up tests
 * keep it in an inner block.
 */
#include "tests/harness/GameHarness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Transform.h"
#include "engine/time/WallClock.h"
#include "game/Character/CharacterGroundCheck.h"
#include "game/Level/Bootstrap.h"
#include "game/Level/Level.h"

namespace {

using engine::Key;
using grindleby::testing::GameHarness;
using State = Scarrow::Character::State;

// With no character this reads a default vector instead of failing, so a test should first make
// sure that one exists.
float X(const GameHarness& game) { return game.CharacterPosition().value_or(engine::Vector3{}).x; }
float Y(const GameHarness& game) { return game.CharacterPosition().value_or(engine::Vector3{}).y; }

// Level 1's duck on the floor, under control.
void BootLevelOne(GameHarness& game) {
  // ASSERT macros need a function returning void, so the harness comes in by reference. A failure
  // here leaves only this helper, not the calling test.
  ASSERT_TRUE(game.BootTestLevel(1));
  game.Step(30);
  ASSERT_EQ(game.CharacterState(), State::CanControl);
  ASSERT_TRUE(GameHarness::Character()->CharacterGroundCheck()->OnGround());
}

TEST(GameHarness, KeysHeldAndTappedSteerTheDuckFromTheNextFrame) {
  GameHarness game;
  BootLevelOne(game);
  const float start = X(game);

  game.Press(Key::Right);
  EXPECT_EQ(X(game), start) << "a press waits for the next frame";
  game.Step(29);
  // Hold runs its one frame and then lets go, even though Press had already put the key down. The
  // run is therefore 29 + 1 = 30 frames long.
  game.Hold(Key::Right, 1);
  const float ran = X(game);
  EXPECT_GT(ran, start);
  game.Step(60);
  EXPECT_NEAR(X(game), ran, 0.5f) << "the key is up again after the hold";

  // The ground height is read after the run has died down, so the later rise can only come from
  // the jump.
  const float ground = Y(game);
  game.Tap(Key::Space);
  game.Step(10);
  EXPECT_GT(Y(game), ground + 0.5f) << "a tap is a jump";
}

TEST(GameHarness, TappingAnOnScreenButtonByNameReachesTheDuck) {
  GameHarness game;
  BootLevelOne(game);
  const float start = X(game);
  ASSERT_TRUE(game.TapUi("TestLevel/TouchControls/Right"));
  // No Step stands between the tap and this reading: TapUi runs the frames of the tap itself.
  EXPECT_GT(X(game), start);
  EXPECT_FALSE(game.TapUi("TouchControls/NoSuchButton"));
}

TEST(GameHarness, ALevelDocumentPlaysInTheLevelSceneAndItsEventsAreRead) {
  GameHarness game;
  ASSERT_TRUE(game.BootLevelFile(GRINDLEBY_TEST_FIXTURE_DIR "/levels/traps/SpikesAndSaw.json"));
  EXPECT_EQ(game.Events("level_built").size(), 1u);
  ASSERT_NE(game.FindFirst<Scarrow::Bootstrap>(), nullptr);
  EXPECT_NE(game.FindFirst<Scarrow::Bootstrap>()->LevelInstance()->transform()->Find("Spike"), nullptr);
  game.Press(Key::D);
  // StepUntil stops on the frame where the condition first holds, so Frame() is still the death's
  // frame in the loop below. Another step before that loop would break the comparison.
  const int frames = game.StepUntil([&] { return !game.Events("death").empty(); }, 240);
  EXPECT_GT(frames, 0) << "the duck never reached the spike";
  EXPECT_EQ(game.CharacterState(), State::CannotControl);
  // Every line carries its frame; the death's is the frame it happened on.
  for (const nlohmann::json& event : game.Events()) {
    if (event["event"] == "death") {
      EXPECT_EQ(event["frame"], game.Frame());
    }
  }
}

// The main scene as the app starts it, with the spike level installed as level 1.
TEST(GameHarness, InTheMainSceneADeathCountsDownAndIsSaved) {
  GameHarness game;
  std::ifstream in(GRINDLEBY_TEST_FIXTURE_DIR "/levels/traps/SpikesAndSaw.json");
  std::stringstream level;
  level << in.rdbuf();
  game.WriteAsset("Levels/Level_1.json", level.str());
  ASSERT_TRUE(game.BootMain());
  EXPECT_EQ(GameHarness::DeathCounter(), 5);
  // Booting alone saves nothing; the first record appears with the death.
  EXPECT_TRUE(GameHarness::SavedRecord().is_null());
  ASSERT_TRUE(game.PlayLevel(1));

  game.Press(Key::Right);
  ASSERT_GT(game.StepUntil([&] { return !game.Events("death").empty(); }, 240), 0);
  EXPECT_EQ(GameHarness::DeathCounter(), 4);
  // The default of 999 makes a record without the key fail here. The saved number counts down like
  // the counter, from 5 to 4.
  EXPECT_EQ(GameHarness::SavedRecord().value("NumberOfDeaths", 999), 4);
  EXPECT_TRUE(std::filesystem::exists(game.DataFolder() / "prefs.json"));
  // The level was written to the harness's own copy of the assets.
  std::ifstream own(GRINDLEBY_TEST_ASSET_DIR "/Levels/Level_1.json");
  std::stringstream ownText;
  ownText << own.rdbuf();
  EXPECT_NE(ownText.str(), level.str());
}

TEST(GameHarness, WhatTheGameLogsIsReadBack) {
  GameHarness game;
  EXPECT_FALSE(game.Log().Contains("[Bootstrap]"));
  ASSERT_TRUE(game.BootTestLevel(99));
  EXPECT_EQ(game.Log().Count("Cannot load Levels/Level_99"), 1);
  EXPECT_TRUE(game.Log().Contains("[Bootstrap] No level template to build"));
  EXPECT_EQ(GameHarness::Character(), nullptr) << "no level, no character";
}

TEST(GameHarness, TheWallClockStandsStillUntilMovedAndTheDataFolderGoesAtTheEnd) {
  std::filesystem::path folder;
  {
    GameHarness game;
    folder = game.DataFolder();
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_EQ(engine::WallClock::UnixSeconds(), GameHarness::kStartUnixSeconds);
    ASSERT_TRUE(game.BootTestLevel(1));
    game.Step(120);
    EXPECT_EQ(engine::WallClock::UnixSeconds(), GameHarness::kStartUnixSeconds);
    game.AdvanceClock(std::chrono::hours(25));
    // The clock moves by exactly the amount asked for, 25 * 3600 = 90000 seconds, and the 120
    // frames stepped before add nothing.
    EXPECT_EQ(engine::WallClock::UnixSeconds(), GameHarness::kStartUnixSeconds + 25 * 3600);
  }
  EXPECT_FALSE(std::filesystem::exists(folder));
  EXPECT_FALSE(std::filesystem::exists(folder.parent_path()));
}

// Parameterised tests are named "Prefix/Suite.Name/N": their folders must not nest.
class GameHarnessFolder : public ::testing::TestWithParam<int> {};

TEST_P(GameHarnessFolder, OfAParameterisedTestIsRemovedAsWell) {
  std::filesystem::path folder;
  {
    GameHarness game;
    folder = game.DataFolder().parent_path();
    // The harness's own folder must sit directly in the temporary directory. A slash kept from a
    // test name such as "Named/GameHarnessFolder.OfAParameterisedTestIsRemovedAsWell/0" would add
    // levels, and this comparison would fail.
    EXPECT_EQ(folder.parent_path(), std::filesystem::temp_directory_path());
  }
  EXPECT_FALSE(std::filesystem::exists(folder));
}

INSTANTIATE_TEST_SUITE_P(Named, GameHarnessFolder, ::testing::Values(1));

}  // namespace
