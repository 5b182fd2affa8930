#include <gtest/gtest.h>

#include <algorithm>

#include "tests/game/Character/CharacterWorld.h"

namespace {

using CharacterTesting::kGravity;
using CharacterTesting::kStep;
using Scarrow::Character;

class CharacterJumpTest : public CharacterTesting::CharacterWorld {
 protected:
  // Jumps from standing and returns how high the centre rose; lands again before returning.
  float JumpAndMeasureRise(Character* duck) {
    const float start = Y(duck);
    Jump();
    float peak = start;
    for (int i = 0; i < 120; ++i) {
      scene_.Step();
      peak = std::max(peak, Y(duck));
    }
    EXPECT_TRUE(duck->CharacterGroundCheck()->OnGround());
    return peak - start;
  }
  float JumpSpeed(Character* duck) const { return duck->MovementPresetSO()->JumpHeight() / duck->Body()->mass(); }
};

// The jump is an impulse: the body leaves at jumpHeight / mass and rises v² / 2g, less the
// step integration's shortfall of under one step's travel.
TEST_F(CharacterJumpTest, ImpulseGivesTheExpectedRiseTheSameEachTime) {
  Character* duck = SpawnStandingDuck();
  const float v = JumpSpeed(duck);
  const float g = kGravity * duck->MovementPresetSO()->Gravity();
  const float start = Y(duck);
  Jump();
  EXPECT_EQ(Vy(duck), v);
  scene_.Step();
  EXPECT_TRUE(duck->GetComponent<engine::SpriteAnimator>()->GetBool("IsJumping"));
  for (int i = 0; i < 120; ++i) scene_.Step();
  EXPECT_NEAR(Y(duck), start, 0.02f);
  EXPECT_FALSE(duck->GetComponent<engine::SpriteAnimator>()->GetBool("IsJumping"));

  const float first = JumpAndMeasureRise(duck);
  const float second = JumpAndMeasureRise(duck);
  EXPECT_LE(first, v * v / (2.0f * g));
  EXPECT_GE(first, v * v / (2.0f * g) - v * kStep);
  EXPECT_FLOAT_EQ(second, first);
}

TEST_F(CharacterJumpTest, InTheAirAJumpIsIgnoredUnlessMultipleJumpsAreAllowed) {
  Character* duck = SpawnStandingDuck();
  const float v = JumpSpeed(duck);
  Jump();
  scene_.Step(5);
  const float rising = Vy(duck);
  ASSERT_GT(rising, 0.0f);
  Jump();
  EXPECT_EQ(Vy(duck), rising);
  // Each jump first zeroes the vertical speed, so a mid-air jump gives the full impulse, not more.
  duck->SetMultipleJumpStatus(true);
  Jump();
  EXPECT_EQ(Vy(duck), v);
  scene_.Step(20);
  ASSERT_LT(Vy(duck), 0.0f);
  Jump();
  EXPECT_EQ(Vy(duck), v);
}

struct CoyoteCase {
  const char* name;
  int framesInAir;  // frames the ground rays have seen no ground
  bool multipleJumps;
  bool godMode;
  bool jumps;
  friend void PrintTo(const CoyoteCase& c, std::ostream* os) { *os << c.name; }
};

class CharacterCoyoteTest : public CharacterJumpTest, public ::testing::WithParamInterface<CoyoteCase> {};

// Coyote time is 0.025 s: one frame (1/60 s) after walking off a ledge a jump still counts
// as one from the ground, two frames after it does not.
TEST_P(CharacterCoyoteTest, JumpAfterWalkingOffALedge) {
  const CoyoteCase& c = GetParam();
  MakeGround({-10.0f, -0.5f}, {20.0f, 1.0f});  // a ledge ending at x = 0
  Character* duck = SpawnDuck({-3.0f, 0.55f});
  duck->SetMultipleJumpStatus(c.multipleJumps);
  Scarrow::CharacterGodMode::Set(c.godMode);
  scene_.Step(30);
  Move(+1);
  int airFrames = 0;
  for (int i = 0; i < 120 && airFrames < c.framesInAir; ++i) {
    scene_.Step();
    airFrames = duck->CharacterGroundCheck()->OnGround() ? 0 : airFrames + 1;
  }
  ASSERT_EQ(airFrames, c.framesInAir);
  const float before = Vy(duck);
  Jump();
  if (c.jumps) {
    EXPECT_EQ(Vy(duck), JumpSpeed(duck));
  } else {
    EXPECT_EQ(Vy(duck), before);
  }
}

INSTANTIATE_TEST_SUITE_P(Ledge, CharacterCoyoteTest,
                         ::testing::Values(CoyoteCase{"OneFrame", 1, false, false, true},
                                           CoyoteCase{"TwoFrames", 2, false, false, false},
                                           CoyoteCase{"LateWithMultipleJumps", 20, true, false, true},
                                           CoyoteCase{"LateInGodMode", 20, false, true, true}),
                         [](const ::testing::TestParamInfo<CoyoteCase>& info) { return std::string(info.param.name); });

// Gravity turns at once (the duck falls up and lands on the ceiling); the look turns over
// 0.102 s later, which is the seventh frame (6 frames are 0.1 s).
TEST_F(CharacterJumpTest, InvertedGravityFallsUpAndTurnsTheLookLater) {
  Character* duck = SpawnStandingDuck();
  MakeGround({0.0f, 4.5f}, {200.0f, 1.0f});  // a ceiling whose underside is at y = 4
  const engine::Vector3 size = duck->CurrentVisualData().Size;
  duck->SetInvertGravityStatus(true);
  EXPECT_EQ(duck->Body()->gravityScale(), -duck->MovementPresetSO()->Gravity());
  scene_.Step(6);
  EXPECT_EQ(duck->transform()->localScale(), size);
  EXPECT_GT(Vy(duck), 0.0f);
  scene_.Step();
  EXPECT_EQ(duck->transform()->localScale(), -size);
  scene_.Step(60);
  EXPECT_TRUE(duck->CharacterGroundCheck()->OnGround());
  EXPECT_NEAR(Y(duck), 3.5f, 0.03f);
  // A jump under inverted gravity pushes down, away from the ceiling.
  Jump();
  EXPECT_EQ(Vy(duck), -JumpSpeed(duck));
}

TEST_F(CharacterJumpTest, OfTwoQuickFlipsTheLastScheduledTurnWins) {
  Character* duck = SpawnStandingDuck();
  const engine::Vector3 size = duck->CurrentVisualData().Size;
  duck->SetInvertGravityStatus(true);
  scene_.Step(3);
  duck->SetInvertGravityStatus(false);
  EXPECT_EQ(duck->Body()->gravityScale(), duck->MovementPresetSO()->Gravity());
  scene_.Step(4);
  EXPECT_EQ(duck->transform()->localScale(), -size);  // the first turn still runs
  scene_.Step(3);
  EXPECT_EQ(duck->transform()->localScale(), size);
  scene_.Step(30);
  EXPECT_EQ(duck->transform()->localScale(), size);
}

TEST_F(CharacterJumpTest, PresetUnderInvertedGravityKeepsTheNegativeScale) {
  Character* duck = SpawnStandingDuck();
  duck->SetInvertGravityStatus(true);
  duck->ApplyMovementPreset(CharacterTesting::MakePreset({{"_gravity", 4}}));
  EXPECT_EQ(duck->Body()->gravityScale(), -duck->MovementPresetSO()->Gravity());
  duck->SetInvertGravityStatus(false);
  EXPECT_EQ(duck->Body()->gravityScale(), 4.0f);
}

}  // namespace
