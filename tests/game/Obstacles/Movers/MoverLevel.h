#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/input/InputReplay.h"
#include "engine/resources/Template.h"
#include "game/Character/Character.h"
#include "game/Level/Bootstrap.h"
#include "game/Managers/CharacterManager.h"
#include "tests/harness/GameHarness.h"

namespace MoverTesting {

// One demo level of tests/fixtures/levels/movers played in the stand-alone level scene, as
// `grindleby --test-level` plays it, with the duck steered by replay lines.
class MoverLevel : public ::testing::Test {
 protected:
  static constexpr int kLevel = 90;

  // Installs the fixture as level 90 and opens the scene, whose first frame builds the level
  // and puts the duck at its start.
  void Play(std::string_view fixture) {
    std::ifstream in(std::string(GRINDLEBY_TEST_FIXTURE_DIR "/levels/movers/") + std::string(fixture) + ".json");
    ASSERT_TRUE(in) << fixture;
    std::stringstream text;
    text << in.rdbuf();
    game_.WriteAsset("Levels/Level_" + std::to_string(kLevel) + ".json", text.str());
    ASSERT_TRUE(game_.BootTestLevel(kLevel));
    ASSERT_NE(Duck(), nullptr);
  }

  // Runs `frames` frames with the replay's steps, its frame numbers counted from 1 = the next frame.
  void Run(int frames, std::string_view replayText = "") { ASSERT_TRUE(game_.Play(replayText, frames)); }

  // Runs frames until `done` holds, at most `maxFrames`; true when it held.
  template <class Predicate>
  bool RunUntil(Predicate done, int maxFrames) {
    return game_.StepUntil(done, maxFrames) >= 0;
  }

  static Scarrow::Character* Duck() {
    Scarrow::CharacterManager* characters = Scarrow::CharacterManager::Instance();
    return characters ? characters->GetCharacter() : nullptr;
  }
  engine::GameObject* Piece(std::string_view name) const { return game_.Find(name); }

  grindleby::testing::GameHarness game_;
};

}  // namespace MoverTesting
