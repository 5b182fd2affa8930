#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/resources/FieldList.h"
#include "engine/resources/ReadContext.h"
#include "engine/resources/Template.h"
#include "engine/time/Time.h"
#include "game/Character/Character.h"
#include "game/Character/CharacterGodMode.h"
#include "game/GameConfigs/GameConfigs.h"
#include "game/Managers/EventManager.h"

namespace CharacterTesting {

inline constexpr float kGravity = 9.81f;  // the world's, before the body's gravity scale
inline constexpr float kStep = 1.0f / 60.0f;

// Reads a preset from fields given in the test, as the data asset loader would.
class FieldReader final : public engine::ReadContext {
 public:
  void Fail(std::string_view reason) override {
    failed_ = true;
    ADD_FAILURE() << "preset field: " << reason;
  }
  bool Failed() const override { return failed_; }
  void DeferObjectReference(const nlohmann::json&, std::function<bool(engine::GameObject*)>) override {}
  const std::string& DocumentPath() const override { return path_; }
  void PushPlace(std::string_view) override {}
  void PopPlace() override {}

 private:
  bool failed_ = false;
  std::string path_ = "test preset";
};

inline std::shared_ptr<Scarrow::CharacterMovementPresetSO> MakePreset(const nlohmann::json& fields) {
  auto preset = std::make_shared<Scarrow::CharacterMovementPresetSO>();
  FieldReader reader;
  engine::ReadFields(fields, *preset, reader);
  return preset;
}

// A scene with the event hub, a long floor whose top is at y = 0, and the duck from its template.
class CharacterWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    scene_.MakeCurrent();
    engine::Time::Reset();
    Scarrow::CharacterGodMode::Set(false);
    hub_ = engine::GameObject::Create("EventManager")->AddComponent<Scarrow::EventManager>();
  }
  void TearDown() override { Scarrow::CharacterGodMode::Set(false); }

  // A solid ground block on the ground layer.
  engine::GameObject* MakeGround(engine::Vector2 center, engine::Vector2 size) {
    engine::GameObject* block = engine::GameObject::Create("Ground");
    block->SetLayer(Scarrow::Layer::GROUND);
    block->transform()->SetPosition({center.x, center.y, 0.0f});
    block->AddComponent<engine::BoxCollider2D>()->SetSize(size);
    return block;
  }
  void MakeFloor() { MakeGround({0.0f, -0.5f}, {200.0f, 1.0f}); }

  // The duck, made and initialised as the character manager does, then given control.
  Scarrow::Character* SpawnDuck(engine::Vector2 at, const std::shared_ptr<engine::Template>& tpl = nullptr) {
    engine::GameObject* root =
        engine::Instantiate(tpl ? tpl : engine::Template::LoadResource("Characters/Duck"));
    if (root == nullptr) return nullptr;
    auto* character = root->GetComponent<Scarrow::Character>();
    character->SetPosition(at);
    character->Init();
    character->ChangeState(Scarrow::Character::State::CanControl);
    return character;
  }
  // The duck standing still on the floor at x.
  Scarrow::Character* SpawnStandingDuck(float x = 0.0f) {
    MakeFloor();
    Scarrow::Character* duck = SpawnDuck({x, 0.55f});
    scene_.Step(30);
    return duck;
  }

  void Move(int direction) { hub_->CharacterMove.Invoke(direction); }
  void Jump() { hub_->CharacterJump.Invoke(); }

  static float Vx(Scarrow::Character* c) { return c->Body()->velocity().x; }
  static float Vy(Scarrow::Character* c) { return c->Body()->velocity().y; }
  static float Y(Scarrow::Character* c) { return c->transform()->position().y; }

  engine::Scene scene_;
  Scarrow::EventManager* hub_ = nullptr;
};

}  // namespace CharacterTesting
