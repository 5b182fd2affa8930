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

// A pad standing as a wall, pushing back left, met while the duck moves up or down beside it:
// the pad takes the vertical speed away before it pushes, so the duck leaves it level, its
// vertical speed zero on the frame of the push.
TEST_F(JumpPadTest, TakesTheVerticalSpeedAwayWhenMetRisingOrFalling) {
  struct Case {
    const char* name;
    engine::Vector2 start;
    const char* replay;
  };
  const Case cases[] = {
      {"jumping into it", {-3.5f, -5.5f}, "1 press D\n8 tap Space\n"},
      {"falling past it", {-3.0f, -1.0f}, "1 press D\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    nlohmann::json level = ReadFixture("JumpPad");
    nlohmann::json& pad = Child(level, "JumpPad");
    pad["position"] = {-1.5, -4.0};
    Fields(pad, "BoxCollider2D")["size"] = {0.5, 4.0};
    Fields(pad, "JumpPad")["_pushDirection"] = "Left";
    Fields(pad, "JumpPad")["_power"] = 8;
    Child(level, "StartPoint")["position"] = {c.start.x, c.start.y};
    LoadDocument(level);
    engine::Vector2 before;
    const int pushed = PlayUntil(c.replay, 120, [&] {
      const engine::Vector2 now = DuckVelocity();
      if (now.x < -1.0f) return true;
      before = now;
      return false;
    });
    ASSERT_GT(pushed, 0) << "the duck never met the pad";
    EXPECT_GT(std::abs(before.y), 1.0f) << "the duck was not moving up or down when it met the pad";
    EXPECT_NEAR(DuckVelocity().y, 0.0f, 1e-4f);
  }
}

}  // namespace
