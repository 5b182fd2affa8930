#include <gtest/gtest.h>

#include <string>

#include "engine/resources/ComponentRegistry.h"
#include "tests/game/Obstacles/Modifiers/ModifierLevel.h"

namespace {

class ModifierDemoLevelTest : public ModifierTesting::ModifierLevel, public ::testing::WithParamInterface<const char*> {};

// Each demo level (named after the modifier it shows) loads in the stand-alone scene with
// that modifier in it, and the duck stands at its start under control.
TEST_P(ModifierDemoLevelTest, BuildsWithItsModifierAndTheDuckUnderControl) {
  Load(GetParam());
  Step(30);
  Scarrow::Level* level = Scarrow::Bootstrap::Instance()->LevelInstance();
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->gameObject()->name(), GetParam());
  bool found = false;
  for (engine::Component* c : level->gameObject()->GetComponentsInChildren<engine::Component>(true)) {
    found = found || c->typeName() == GetParam();
  }
  EXPECT_TRUE(found) << "no " << GetParam() << " in its demo level";
  EXPECT_EQ(Duck()->CurState(), Scarrow::Character::State::CanControl);
  EXPECT_TRUE(Duck()->CharacterGroundCheck()->OnGround());
}

INSTANTIATE_TEST_SUITE_P(Levels, ModifierDemoLevelTest,
                         ::testing::Values("JumpPad", "Teleport", "SpeedRegulator", "GravityInverter",
                                           "DirectionInverter", "SlipperyPlatform", "CharacterScaler", "DarkLayer",
                                           "InvisibleWall", "InvisibleWallTriggerPoint", "InvisibleWallWithDirection"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
