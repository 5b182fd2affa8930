/*
 * Checks that switching god mode reaches both the manager and the CharacterGodMode flag and is
 * announced through the event manager, and that a null skin yields no character. Each test builds
 * its own sandbox and scene and creates the managers it needs after making that scene current.
 */
#include "game/Managers/CharacterManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Scene.h"
#include "game/Character/CharacterGodMode.h"
#include "game/Managers/EventManager.h"
#include "tests/game/Support/AssetSandbox.h"

namespace {

TEST(CharacterManager, GodModeIsSetAndAnnounced) {
  grindleby::testing::AssetSandbox sandbox;
  engine::Scene scene;
  scene.MakeCurrent();
  auto* events = engine::GameObject::Create("EventManager")->AddComponent<Scarrow::EventManager>();
  auto* manager = engine::GameObject::Create("CharacterManager")->AddComponent<Scarrow::CharacterManager>();
  std::vector<bool> announced;
  // Added before the first switch, so the exact comparison below catches a missing, repeated or
  // misordered announcement.
  events->ToggleGodMode.Add([&](bool isGod) { announced.push_back(isGod); });

  manager->SetGodModeStatus(true);
  EXPECT_TRUE(manager->IsGodMode());
  EXPECT_TRUE(Scarrow::CharacterGodMode::IsOn());
  manager->SetGodModeStatus(false);
  EXPECT_FALSE(Scarrow::CharacterGodMode::IsOn());
  EXPECT_EQ(announced, (std::vector<bool>{true, false}));
}

TEST(CharacterManager, WithoutASkinNoCharacterIsMade) {
  grindleby::testing::AssetSandbox sandbox;
  engine::Scene scene;
  scene.MakeCurrent();
  auto* manager = engine::GameObject::Create("CharacterManager")->AddComponent<Scarrow::CharacterManager>();
  manager->CreateCharacter(nullptr);
  EXPECT_EQ(manager->GetCharacter(), nullptr);
  manager->PlayDeathVFX(1.0f);  // nothing to place it on
  // The one object is the manager's own, so neither call added anything to the scene.
  EXPECT_EQ(scene.ObjectCount(), 1);
}

}  // namespace
