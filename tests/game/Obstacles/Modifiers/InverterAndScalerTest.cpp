#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/Character/CharacterJump.h"
#include "game/Character/CharacterMovement.h"
#include "game/Managers/CameraManager.h"
#include "tests/game/Obstacles/Modifiers/ModifierLevel.h"

namespace {

using ModifierTesting::ModifierLevel;

// Running right: past the first line gravity pulls up, the duck falls onto the ceiling and
// runs on along it upside down (turned over 0.102 s after the flip); past the second line
// it falls back to the floor the right way up. Both lines stay, as inverters are not single use.
TEST_F(ModifierLevel, GravityInvertersFlipTheDuckOntoTheCeilingAndBack) {
  Load("GravityInverter");
  const float floorTop = -6.0f;
  const float ceilingBottom = InLevel("Ceiling")->transform()->position().y - 0.5f;
  const float up = InLevel("GravityInverterUp")->transform()->position().x;
  const float down = InLevel("GravityInverterDown")->transform()->position().x;

  ASSERT_GT(PlayUntil("1 press D", 120, [] { return Duck()->Body()->gravityScale() < 0.0f; }), 0);
  EXPECT_NEAR(DuckPosition().x, up, 0.5f);
  EXPECT_TRUE(Duck()->GetComponent<Scarrow::CharacterJump>()->IsInvertedGravity());
  EXPECT_GT(Duck()->transform()->localScale().y, 0.0f) << "not yet turned over";
  Play("1 release D", 7);
  EXPECT_LT(Duck()->transform()->localScale().y, 0.0f) << "turned over";
  Play("", 60);
  EXPECT_TRUE(Duck()->CharacterGroundCheck()->OnGround()) << "standing on the ceiling";
  EXPECT_NEAR(DuckPosition().y + 0.5f, ceilingBottom, 0.03f);

  ASSERT_GT(PlayUntil("1 press D", 120, [] { return Duck()->Body()->gravityScale() > 0.0f; }), 0);
  EXPECT_NEAR(DuckPosition().x, down, 0.5f);
  Play("1 release D", 90);
  EXPECT_GT(Duck()->transform()->localScale().y, 0.0f);
  EXPECT_TRUE(Duck()->CharacterGroundCheck()->OnGround());
  EXPECT_NEAR(DuckPosition().y - 0.5f, floorTop, 0.03f);
  EXPECT_NE(InLevel("GravityInverterUp"), nullptr);
  EXPECT_NE(InLevel("GravityInverterDown"), nullptr);
}

// Holding right the whole time: the first line shakes the camera and swaps left and right,
// so the duck turns back; the second line swaps them back, so it runs right again. Each line
// is gone once crossed.
TEST_F(ModifierLevel, DirectionInvertersSwapTheControlsAndPutThemBack) {
  Load("DirectionInverter");
  const float on = InLevel("DirectionInverterOn")->transform()->position().x;
  const float off = InLevel("DirectionInverterOff")->transform()->position().x;
  const float speed = Duck()->MovementPresetSO()->MaxSpeed();

  ASSERT_GT(PlayUntil("1 press D", 60, [] { return Duck()->Movement()->IsInvertedControl(); }), 0);
  EXPECT_NEAR(DuckPosition().x, on, 0.6f);
  EXPECT_GT(Scarrow::CameraManager::Instance()->ShakeTimer(), 0.0f) << "the camera shakes";
  Step();
  EXPECT_EQ(InLevel("DirectionInverterOn"), nullptr) << "single use";
  EXPECT_EQ(DuckVelocity().x, -speed) << "holding right runs left";
  EXPECT_LT(Duck()->transform()->localScale().x, 0.0f) << "and faces left";

  ASSERT_GT(PlayUntil("", 120, [] { return !Duck()->Movement()->IsInvertedControl(); }), 0);
  EXPECT_NEAR(DuckPosition().x, off, 0.6f);
  Step();
  EXPECT_EQ(InLevel("DirectionInverterOff"), nullptr);
  EXPECT_EQ(DuckVelocity().x, speed) << "right again";
  EXPECT_GT(Duck()->transform()->localScale().x, 0.0f);
}

// The mushroom grows the duck to twice its size over half a second, its ground rays at once,
// and is gone; a restart gives the duck its own size and rays back.
TEST_F(ModifierLevel, TheSizeChangerScalesTheDuckAndARestartRestoresIt) {
  Load("CharacterScaler");
  nlohmann::json level = ReadFixture("CharacterScaler");
  nlohmann::json& fields = Fields(Child(level, "CharacterScaler"), "CharacterScaler");
  const float scale = fields["_scale"].get<float>();
  const int frames = static_cast<int>(fields["_duration"].get<float>() * 60.0f + 0.5f);
  const engine::Vector3 size = Duck()->transform()->localScale();
  const engine::Vector3 rays = Duck()->CharacterGroundCheck()->ColliderOffset();

  ASSERT_GT(PlayUntil("1 press D", 120, [&] { return Duck()->CharacterGroundCheck()->ColliderOffset() != rays; }), 0);
  EXPECT_EQ(Duck()->CharacterGroundCheck()->ColliderOffset(), rays * scale);
  EXPECT_EQ(Duck()->transform()->localScale().y, size.y) << "the size follows over time";
  Play("1 release D", frames - 1);
  EXPECT_LT(Duck()->transform()->localScale().y, size.y * scale);
  Step();
  EXPECT_FLOAT_EQ(Duck()->transform()->localScale().y, size.y * scale);
  EXPECT_FLOAT_EQ(std::abs(Duck()->transform()->localScale().x), std::abs(size.x) * scale);
  EXPECT_EQ(InLevel("CharacterScaler"), nullptr) << "single use";

  // Grown, it still stands on the floor and jumps.
  Play("", 30);
  EXPECT_TRUE(Duck()->CharacterGroundCheck()->OnGround());
  const float standing = DuckPosition().y;
  Play("1 tap Space", 10);
  EXPECT_GT(DuckPosition().y, standing + 0.5f);

  Restart();
  Step();
  EXPECT_EQ(Duck()->transform()->localScale().y, size.y);
  EXPECT_EQ(Duck()->CharacterGroundCheck()->ColliderOffset(), rays);
}

// A duck facing left (a negative x scale) grows still facing left: the size changes, the
// facing does not, and the scale never passes through zero on the way.
TEST_F(ModifierLevel, TheSizeChangerKeepsTheDuckFacingTheWayItRuns) {
  nlohmann::json level = ReadFixture("CharacterScaler");
  Child(level, "StartPoint")["position"] = {1.5, -5.5};
  LoadDocument(level);
  const float scale = Fields(Child(level, "CharacterScaler"), "CharacterScaler")["_scale"].get<float>();
  const float size = std::abs(Duck()->transform()->localScale().x);
  float smallest = size;
  Play("1 press A\n40 release A", 90, [&](int) { smallest = std::min(smallest, std::abs(Duck()->transform()->localScale().x)); });
  EXPECT_EQ(InLevel("CharacterScaler"), nullptr) << "the duck ran into it";
  EXPECT_FLOAT_EQ(Duck()->transform()->localScale().x, -size * scale);
  EXPECT_GE(smallest, size * std::min(1.0f, scale) - 1e-4f);
}

}  // namespace
