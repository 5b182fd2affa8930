/*
 * Lets trap tests play a small fixture level with real game objects and watch the result. A
 * fixture's text is written over a level file in the sandbox's asset copy, then the level is built
 * either through the managers or through the stand-alone scene. The test then steps frames and
 * checks the character, the stored deaths, the effects, or the recorders that take the place of
 * HUD, audio and game-over screen. Building must come before moving or looking up the level, since
 * those helpers use the managers' static instances directly.
 */
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/resources/Template.h"
#include "framework/Common/Storage/SaveDataHelper.h"
#include "game/Character/Character.h"
#include "game/Character/CharacterGodMode.h"
#include "game/Common/CheatSwitches.h"
#include "game/GameConfigs/GameConfigs.h"
#include "game/Level/Bootstrap.h"
#include "game/Level/LevelManager.h"
#include "game/Managers/AdManager.h"
#include "game/Managers/CameraManager.h"
#include "game/Managers/CharacterManager.h"
#include "game/Managers/DeathCounterManager.h"
#include "game/Managers/EventManager.h"
#include "game/Managers/HapticManager.h"
#include "game/ModuleLinks/GameoverScreen.h"
#include "game/ModuleLinks/GameplayAudio.h"
#include "game/ModuleLinks/ModuleLinks.h"
#include "game/SaveData/SaveDataManager.h"
#include "tests/game/Support/AssetSandbox.h"
#include "tests/game/Support/EventCapture.h"
#include "tests/game/Support/FakeHud.h"

namespace TrapTesting {

using EventLog = grindleby::testing::EventCapture;

// The text of a level fixture of tests/fixtures/levels/traps/.
inline std::string TrapFixture(std::string_view name) {
  // A name with no matching file gives an empty string, not a failure here.
  std::ifstream file(std::string(GRINDLEBY_TEST_FIXTURE_DIR) + "/levels/traps/" + std::string(name) + ".json");
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// A HUD that can hold a replay pending and counts its release.
class TrapHud : public grindleby::testing::FakeHud {
 public:
  TrapHud() : FakeHud(/*shown=*/true) {}
  bool IsRequestRestartLevel() const override { return restartPending; }
  void ReleaseUI() override { ++released; }
  bool restartPending = false;
  int released = 0;
};

// The sounds gameplay plays, by name.
class RecordingAudio final : public engine::Object, public Scarrow::GameplayAudio {
 public:
  RecordingAudio() { Scarrow::ModuleLinks::Register<Scarrow::GameplayAudio>(*this); }
  void PlaySound(std::string_view audioId, float volume, int) override {
    // Volume is written with six decimals, so "Jump" at 0.5 is recorded as "Jump 0.500000";
    // expected strings must match that exactly.
    sounds.push_back(std::string(audioId) + " " + std::to_string(volume));
  }
  void PlayWalkingSound() override {}
  void StopWalkingSound() override {}
  bool IsEnableVibrate() const override { return false; }
  std::vector<std::string> sounds;
};

class RecordingGameover : public engine::Object, public Scarrow::GameoverScreen {
 public:
  RecordingGameover() { Scarrow::ModuleLinks::Register<Scarrow::GameoverScreen>(*this); }
  void ShowUI() override { ++shown; }
  int shown = 0;
};

// Shared by the main-scene and test-scene worlds: switches put back, the character at hand.
class TrapWorldBase : public ::testing::Test {
 protected:
  // The scene is current before SetUp runs, because the Create and Instantiate calls there name no
  // scene.
  TrapWorldBase() { scene_.MakeCurrent(); }
  void TearDown() override {
    // These switches are static and outlive the fixture, so a value left by one test would reach
    // the next in the same process.
    Scarrow::CharacterGodMode::Set(false);
    Scarrow::CheatSwitches::IsShowTraps = false;
    Scarrow::Bootstrap::RequestLevel(0);
  }
  static Scarrow::Character* Character() {
    return Scarrow::CharacterManager::Instance() ? Scarrow::CharacterManager::Instance()->GetCharacter() : nullptr;
  }
  static bool IsCharacterShown() { return Character() != nullptr && Character()->gameObject()->activeSelf(); }
  static void Move(int direction) { Scarrow::EventManager::Instance()->CharacterMove.Invoke(direction); }
  static int StoredDeaths() {
    auto stored = Plenth::Common::SaveDataHelper::GetJSONData(Scarrow::PlayerPrefsVar::USER_DATA, nullptr);
    // 999 stands for no record, a record that is not an object, or a missing key, so a test
    // expecting 0 deaths cannot pass just because nothing was saved.
    return stored && stored->is_object() ? stored->value("NumberOfDeaths", 999) : 999;
  }
  // Steps until the character is hidden; the number of frames stepped, or -1 after `limit`.
  int StepUntilCharacterHidden(int limit = 240) {
    // Steps before it looks, so a character hidden by the first step gives 1, never 0. A missing
    // character also counts as hidden.
    for (int frame = 1; frame <= limit; ++frame) {
      grindleby::testing::StepFrames(scene_);
      if (!IsCharacterShown()) return frame;
    }
    return -1;
  }
  int DeathEffectsInScene() const {
    int count = 0;
    // Looks at root objects only, and leaves out effects already queued for destruction though
    // still listed.
    for (engine::GameObject* root : scene_.RootObjects()) count += !root->IsDestroyQueued() && root->name() == "DeathVFX";
    return count;
  }
  engine::GameObject* FindInLevel(Scarrow::Level* level, std::string_view name) const {
    engine::Transform* found = level ? level->transform()->Find(name) : nullptr;
    return found ? found->gameObject() : nullptr;
  }

  // Declared before the scene so that it is built first and destroyed last: the scene's objects go
  // while the asset copy and the preference store still exist.
  grindleby::testing::AssetSandbox sandbox_;
  engine::Scene scene_;
};

// The game's managers as the main scene has them after the start sequence, with level 1
// (the fixture given) built and the character under control at its start.
class MainSceneWorld : public TrapWorldBase {
 protected:
  void SetUp() override {
    save_ = engine::GameObject::Create("SaveDataManager")->AddComponent<Scarrow::SaveDataManager>();
    save_->LoadUserData();
    for (const char* module : {"Ossel/EventManager", "Ossel/HapticManager", "Ossel/DeathCounter", "Ossel/SkinManager",
                               "Ossel/LevelManager", "Ossel/CharacterManager", "Ossel/AdManager"}) {
      // A fatal failure in SetUp makes GoogleTest skip the test body, so tests need not check the
      // managers again.
      ASSERT_NE(engine::Instantiate(engine::Template::LoadResource(module)), nullptr) << module;
    }
    ASSERT_NE(engine::Instantiate(engine::Template::LoadResource("Scenes/Curtains")), nullptr);
    ASSERT_NE(engine::Instantiate(engine::Template::LoadResource("Scenes/CameraRig")), nullptr);
    scene_.Step();
  }
  void BuildLevel(std::string_view fixture) {
    // The fixture always replaces level 1, while the level built is the record's CurrentLevel; the
    // two agree only while that is 1.
    sandbox_.Write("Levels/Level_1.json", TrapFixture(fixture));
    Scarrow::LevelManager* levels = Scarrow::LevelManager::Instance();
    levels->CreateLevel(Record().CurrentLevel);
    ASSERT_NE(levels->CurrentLevelInstance(), nullptr);
    ASSERT_NE(Character(), nullptr);
    Character()->ChangeState(Scarrow::Character::State::CanControl);
    Character()->Show();
  }
  Scarrow::UserData& Record() { return save_->GetUserData(); }
  static Scarrow::Level* CurrentLevel() { return Scarrow::LevelManager::Instance()->CurrentLevelInstance(); }

  // Set in SetUp and not owned here; the component belongs to its game object.
  Scarrow::SaveDataManager* save_ = nullptr;
};

// The stand-alone level scene playing the fixture given as level 90.
class TestSceneWorld : public TrapWorldBase {
 protected:
  static constexpr int kLevel = 90;
  void LoadTestScene(std::string_view fixture) {
    sandbox_.Write("Levels/Level_" + std::to_string(kLevel) + ".json", TrapFixture(fixture));
    // Requested before the scene is instantiated, so the number is already in place when its
    // objects come up.
    Scarrow::Bootstrap::RequestLevel(kLevel);
    ASSERT_NE(engine::Instantiate(engine::Template::LoadResource("Scenes/TestLevel")), nullptr);
    scene_.Step();
    ASSERT_NE(Scarrow::Bootstrap::Instance(), nullptr);
    ASSERT_NE(Character(), nullptr);
  }
  static Scarrow::Level* CurrentLevel() { return Scarrow::Bootstrap::Instance()->LevelInstance(); }
};

}  // namespace TrapTesting
