#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputReplay.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/resources/Template.h"
#include "game/Character/Character.h"
#include "game/Common/CheatSwitches.h"
#include "game/Level/Bootstrap.h"
#include "game/Managers/CharacterManager.h"
#include "tests/game/Support/AssetSandbox.h"

namespace ModifierTesting {

// A demo level of tests/fixtures/levels/modifiers played in the stand-alone level scene, as
// `grindleby --test-level` plays it, with input from replay text.
class ModifierLevel : public ::testing::Test {
 protected:
  static constexpr int kLevelNumber = 90;

  void TearDown() override {
    Scarrow::Bootstrap::RequestLevel(0);
    Scarrow::CheatSwitches::IsShowTraps = false;
  }

  static nlohmann::json ReadFixture(std::string_view name) {
    std::ifstream in(std::string(GRINDLEBY_TEST_FIXTURE_DIR) + "/levels/modifiers/" + std::string(name) + ".json");
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json level = nlohmann::json::parse(text.str(), nullptr, false);
    EXPECT_FALSE(level.is_discarded()) << name;
    return level;
  }
  // The object `name` among the level document's children, to change before it is played.
  static nlohmann::json& Child(nlohmann::json& level, std::string_view name) {
    for (nlohmann::json& child : level["children"]) {
      if (child.value("name", "") == name) return child;
    }
    ADD_FAILURE() << "no " << name << " in the level";
    static nlohmann::json none;
    return none;
  }

  // The fields of the component `type` of a level object.
  static nlohmann::json& Fields(nlohmann::json& object, std::string_view type) {
    for (nlohmann::json& component : object["components"]) {
      if (component.value("type", "") == type) return component["fields"];
    }
    ADD_FAILURE() << "no " << type << " on " << object.value("name", "?");
    static nlohmann::json none;
    return none;
  }

  // Plays `level` (a fixture, possibly changed) in a new scene and runs its first frame.
  void LoadDocument(const nlohmann::json& level) {
    scene_.reset();
    scene_.emplace();
    scene_->MakeCurrent();
    sandbox_.Write("Levels/Level_" + std::to_string(kLevelNumber) + ".json", level.dump());
    Scarrow::Bootstrap::RequestLevel(kLevelNumber);
    ASSERT_NE(engine::Instantiate(engine::Template::LoadResource("Scenes/TestLevel")), nullptr);
    Step();
    ASSERT_NE(Duck(), nullptr);
  }
  void Load(std::string_view fixture) { LoadDocument(ReadFixture(fixture)); }

  // Runs `frames` frames with the input of `replay` (frame numbers counted from this call);
  // `eachFrame` runs after every frame.
  void Play(std::string_view replay, int frames, const std::function<void(int)>& eachFrame = {}) {
    auto steps = engine::InputReplay::Parse(replay, "test replay");
    ASSERT_TRUE(steps.has_value());
    for (int frame = 1; frame <= frames; ++frame) {
      engine::Input::BeginFrame();
      steps->Apply(frame);
      scene_->Step();
      if (eachFrame) eachFrame(frame);
    }
  }
  void Step(int frames = 1) { Play("", frames); }
  // Plays `replay` until `done` holds after a frame; that frame's number, or 0 if it never did within `frames`.
  int PlayUntil(std::string_view replay, int frames, const std::function<bool()>& done) {
    int reached = 0;
    auto steps = engine::InputReplay::Parse(replay, "test replay");
    EXPECT_TRUE(steps.has_value());
    for (int frame = 1; frame <= frames && reached == 0 && steps; ++frame) {
      engine::Input::BeginFrame();
      steps->Apply(frame);
      scene_->Step();
      if (done()) reached = frame;
    }
    return reached;
  }

  // What the stand-alone scene does after a death: a fresh copy of the level, the character
  // back at its start and given control again.
  void Restart() {
    Scarrow::Character* duck = Duck();
    duck->ChangeState(Scarrow::Character::State::CannotControl);
    duck->Hide();
    duck->Visual()->ResetFacingDirection();
    duck->Movement()->ResetInputDirection();
    Scarrow::Bootstrap* bootstrap = Scarrow::Bootstrap::Instance();
    bootstrap->RestartLevel();
    duck->SetPosition(bootstrap->LevelStartPosition());
    duck->ChangeInvertControlDirectionStatus(false);
    duck->ChangeState(Scarrow::Character::State::CanControl);
    duck->Show();
  }

  static Scarrow::Character* Duck() { return Scarrow::CharacterManager::Instance()->GetCharacter(); }
  static engine::Vector3 DuckPosition() { return Duck()->transform()->position(); }
  static engine::Vector2 DuckVelocity() { return Duck()->Body()->velocity(); }
  // The object `name` of the level being played, or null.
  static engine::GameObject* InLevel(std::string_view name) {
    Scarrow::Level* level = Scarrow::Bootstrap::Instance()->LevelInstance();
    if (level == nullptr) return nullptr;
    engine::Transform* found = level->transform()->Find(name);
    return found ? found->gameObject() : nullptr;
  }
  template <class T>
  static T* InLevel(std::string_view name) {
    engine::GameObject* object = InLevel(name);
    return object ? object->GetComponent<T>() : nullptr;
  }

  grindleby::testing::AssetSandbox sandbox_;
  std::optional<engine::Scene> scene_;
};

}  // namespace ModifierTesting
