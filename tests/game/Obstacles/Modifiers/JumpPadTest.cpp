#include <gtest/gtest.h>

#include <algorithm>

#include "engine/animation/SpriteAnimator.h"
#include "engine/physics/Physics2D.h"
#include "tests/game/Obstacles/Modifiers/ModifierLevel.h"

namespace {

class JumpPadTest : public ModifierTesting::ModifierLevel {
 protected:
  // How high the duck's feet rise above the pad's top after coming down on it from
  // `dropHeight` above; checks that the pad plays its push as it throws.
  float RiseAfterDrop(float dropHeight) {
    nlohmann::json level = ReadFixture("JumpPad");
    nlohmann::json& pad = Child(level, "JumpPad");
    const float padTop = pad["position"][1].get<float>() + 0.25f;
    Child(level, "StartPoint")["position"] = {pad["position"][0].get<float>(), padTop + 0.5f + dropHeight};
    LoadDocument(level);
    float highest = -1000.0f;
    bool launched = false;
    Play("", 150, [&](int) {
      if (!launched && DuckVelocity().y > 0.0f) {
        launched = true;
        EXPECT_TRUE(InLevel<engine::SpriteAnimator>("JumpPad")->IsInState("Push"));
      }
      if (launched) highest = std::max(highest, DuckPosition().y - 0.5f - padTop);
    });
    EXPECT_TRUE(launched);
    return highest;
  }
};

// The pad zeroes the vertical speed before its impulse, so a duck standing on it and one
// falling onto it from high up rise alike: as high as the impulse alone throws a body of
// mass 1 under the duck's gravity, integrated step by step as the physics does.
TEST_F(JumpPadTest, GivesTheSameHeightFromStandingAndFromAFall) {
  const float standing = RiseAfterDrop(0.01f);
  const float falling = RiseAfterDrop(5.0f);

  nlohmann::json level = ReadFixture("JumpPad");
  const float power = Fields(Child(level, "JumpPad"), "JumpPad")["_power"].get<float>();
  const float fall = -engine::Physics2D::gravity().y * Duck()->Body()->gravityScale() / 60.0f;  // speed lost per step
  ASSERT_GT(fall, 0.0f);
  float rise = 0.0f;
  for (float v = power - fall; v > 0.0f; v -= fall) rise += v / 60.0f;
  EXPECT_NEAR(standing, rise, 0.05f);
  EXPECT_NEAR(falling, standing, 0.02f);
}

}  // namespace
