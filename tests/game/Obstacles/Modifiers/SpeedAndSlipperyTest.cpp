#include <gtest/gtest.h>

#include "engine/physics/BoxCollider2D.h"
#include "game/Character/CharacterMovement.h"
#include "tests/game/Obstacles/Modifiers/ModifierLevel.h"

namespace {

class SpeedAndSlipperyTest : public ModifierTesting::ModifierLevel {
 protected:
  static float IceLeft() { return InLevel("Ice")->transform()->position().x - IceHalfWidth(); }
  static float IceRight() { return InLevel("Ice")->transform()->position().x + IceHalfWidth(); }
  static float IceHalfWidth() { return InLevel<engine::BoxCollider2D>("Ice")->size().x / 2; }
};

// Running right: the sign caps the speed at 4; on the ice (the slippery preset, with
// acceleration) and off it again (the duck's own preset) the cap holds. A restart gives the
// preset's 10 back, before the rebuilt level's sign is reached.
TEST_F(SpeedAndSlipperyTest, ARegulatedSpeedSurvivesTheSlipperyFloorUntilARestart) {
  Load("SpeedRegulator");
  const float preset = Duck()->MovementPresetSO()->MaxSpeed();
  nlohmann::json level = ReadFixture("SpeedRegulator");
  const float regulated = Fields(Child(level, "SpeedRegulator"), "SpeedRegulator")["_maxSpeed"].get<float>();
  ASSERT_LT(regulated, preset);

  ASSERT_GT(PlayUntil("1 press D", 120, [] { return DuckPosition().x > IceLeft() + 0.5f; }), 0);
  EXPECT_EQ(InLevel("SpeedRegulator"), nullptr) << "single use";
  EXPECT_GT(Duck()->Movement()->SlipperyValue(), 0.0f) << "on the ice";
  EXPECT_EQ(Duck()->Movement()->MaxSpeed(), regulated);
  EXPECT_NEAR(DuckVelocity().x, regulated, 1e-4f);

  ASSERT_GT(PlayUntil("1 press D", 120, [] { return DuckPosition().x > IceRight() + 0.6f; }), 0);
  Step();
  EXPECT_EQ(Duck()->Movement()->SlipperyValue(), 0.0f) << "off the ice";
  EXPECT_EQ(Duck()->Movement()->MaxSpeed(), regulated);
  EXPECT_NEAR(DuckVelocity().x, regulated, 1e-4f);

  Restart();
  Play("1 press D", 5);
  EXPECT_LT(DuckPosition().x, InLevel("SpeedRegulator")->transform()->position().x - 0.5f) << "before the sign";
  EXPECT_EQ(Duck()->Movement()->MaxSpeed(), preset);
  EXPECT_EQ(DuckVelocity().x, preset);
}

// A nudge to the right on the ice, then no key: the duck does not stop but picks up the
// floor's slippery speed in the direction of its last input and slides on at it until it is
// off the ice, where it stops at once.
TEST_F(SpeedAndSlipperyTest, TheIceKeepsTheDuckSlidingAfterTheKeyIsReleased) {
  nlohmann::json level = ReadFixture("SlipperyPlatform");
  nlohmann::json& ice = Child(level, "Ice");
  const float slide = Fields(ice, "SlipperyPlatform")["_slipperyValue"].get<float>();
  const float iceLeft = ice["position"][0].get<float>() - Fields(ice, "BoxCollider2D")["size"][0].get<float>() / 2;
  Child(level, "StartPoint")["position"] = {iceLeft + 0.5f, -5.5f};
  LoadDocument(level);
  EXPECT_EQ(IceLeft(), iceLeft);
  Step(10);
  Play("1 press D\n3 release D", 60);
  EXPECT_EQ(Duck()->Movement()->DirectionX(), 0.0f);
  EXPECT_EQ(DuckVelocity().x, slide);
  EXPECT_LT(DuckPosition().x, IceRight());
  ASSERT_GT(PlayUntil("", 240, [] { return Duck()->Movement()->SlipperyValue() == 0.0f; }), 0) << "never left the ice";
  EXPECT_GT(DuckPosition().x - 0.375f, IceRight() - 0.02f) << "left it over its right edge";
  Step();
  EXPECT_EQ(DuckVelocity().x, 0.0f) << "stops on plain floor";
}

}  // namespace
