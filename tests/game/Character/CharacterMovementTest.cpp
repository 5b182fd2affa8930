#include <gtest/gtest.h>

#include <cmath>

#include "engine/resources/DataAsset.h"
#include "tests/game/Character/CharacterWorld.h"

namespace {

using CharacterTesting::kStep;
using CharacterTesting::MakePreset;
using Scarrow::Character;

class CharacterMovementTest : public CharacterTesting::CharacterWorld {};

TEST_F(CharacterMovementTest, DuckTemplateIsWiredAndTakesItsPreset) {
  Character* duck = SpawnStandingDuck();
  ASSERT_NE(duck, nullptr);
  EXPECT_EQ(duck->gameObject()->layer(), Scarrow::Layer::PLAYER);
  ASSERT_NE(duck->Movement(), nullptr);
  ASSERT_NE(duck->CharacterGroundCheck(), nullptr);
  ASSERT_NE(duck->Visual(), nullptr);
  ASSERT_NE(duck->Audio(), nullptr);
  ASSERT_NE(duck->Body(), nullptr);
  EXPECT_TRUE(duck->Body()->freezeRotation());
  EXPECT_EQ(duck->Body()->gravityScale(), duck->MovementPresetSO()->Gravity());
  EXPECT_EQ(duck->Movement()->MaxSpeed(), duck->MovementPresetSO()->MaxSpeed());
  EXPECT_TRUE(duck->CharacterGroundCheck()->OnGround());
  EXPECT_EQ(duck->CharacterGroundCheck()->GroundLayer(), 1 << Scarrow::Layer::GROUND);
  EXPECT_FALSE(duck->transform()->Find("Balloon")->gameObject()->activeSelf());
  EXPECT_NE(duck->GetComponentInChildren<Scarrow::AlphaSpriteMask>(true), nullptr);
}

TEST_F(CharacterMovementTest, PresetAssetsLoadWithTheirValues) {
  auto own = engine::Resources::LoadAsset<Scarrow::CharacterMovementPresetSO>("Presets/DuckMovementPreset");
  auto slippery = engine::Resources::LoadAsset<Scarrow::CharacterMovementPresetSO>("Presets/SlipperyMovementPreset");
  ASSERT_NE(own, nullptr);
  ASSERT_NE(slippery, nullptr);
  const Scarrow::CharacterMovementPresetSO fresh;
  EXPECT_EQ(own->MaxSpeed(), fresh.MaxSpeed());
  EXPECT_EQ(own->UseAcceleration(), fresh.UseAcceleration());
  EXPECT_EQ(own->MaxAcceleration(), fresh.MaxAcceleration());
  EXPECT_EQ(own->MaxDeceleration(), fresh.MaxDeceleration());
  EXPECT_EQ(own->MaxTurnSpeed(), fresh.MaxTurnSpeed());
  EXPECT_EQ(own->JumpHeight(), fresh.JumpHeight());
  EXPECT_EQ(own->Gravity(), fresh.Gravity());
  EXPECT_TRUE(slippery->UseAcceleration());
}

// Without acceleration the top speed is reached in one physics step and lost in one.
// Input raised between frames is turned into a desired velocity by the next frame's update,
// so the body feels it one frame later.
TEST_F(CharacterMovementTest, WithoutAccelerationSpeedIsSetAtOnceOnTheGround) {
  Character* duck = SpawnStandingDuck();
  const float top = duck->MovementPresetSO()->MaxSpeed();
  for (int direction : {+1, -1}) {
    SCOPED_TRACE(direction);
    Move(direction);
    scene_.Step();
    scene_.Step();
    EXPECT_EQ(Vx(duck), direction * top);
    scene_.Step(10);
    EXPECT_EQ(Vx(duck), direction * top);
    EXPECT_TRUE(duck->Visual() != nullptr && duck->GetComponent<engine::SpriteAnimator>()->GetBool("IsWalking"));
    Move(0);
    scene_.Step(2);
    EXPECT_EQ(Vx(duck), 0.0f);
    EXPECT_FALSE(duck->GetComponent<engine::SpriteAnimator>()->GetBool("IsWalking"));
  }
}

struct RateCase {
  const char* name;
  bool grounded;
  bool useAcceleration;
  float startSpeed;  // reached first by holding right
  int direction;
  float expectedRate;  // units/s²
  int steps;           // how many steps keep that rate
  bool inverted;       // control swapped once the start speed is reached
  friend void PrintTo(const RateCase& c, std::ostream* os) { *os << c.name; }
};

class CharacterRateTest : public CharacterMovementTest, public ::testing::WithParamInterface<RateCase> {};

// With acceleration 30, deceleration 12 and turn speed 60 on the ground, and 100 in the air.
TEST_P(CharacterRateTest, SpeedChangesByTheRateForEachStep) {
  const RateCase& c = GetParam();
  if (c.grounded) MakeFloor();
  Character* duck = SpawnDuck({0.0f, c.grounded ? 0.55f : 400.0f});
  duck->ApplyMovementPreset(MakePreset({{"_useAcceleration", c.useAcceleration},
                                        {"_maxAcceleration", 30},
                                        {"_maxDeceleration", 12},
                                        {"_maxTurnSpeed", 60},
                                        {"_gravity", c.grounded ? 10 : 0}}));
  scene_.Step(c.grounded ? 30 : 1);
  if (c.startSpeed != 0.0f) {
    Move(+1);
    for (int i = 0; i < 600 && Vx(duck) < c.startSpeed; ++i) scene_.Step();
    ASSERT_EQ(Vx(duck), c.startSpeed);
  }
  ASSERT_EQ(duck->CharacterGroundCheck()->OnGround(), c.grounded);
  duck->ChangeInvertControlDirectionStatus(c.inverted);
  Move(c.direction);
  scene_.Step();  // the frame that reads the new input
  float before = Vx(duck);
  for (int i = 0; i < c.steps; ++i) {
    scene_.Step();
    EXPECT_NEAR(std::fabs(Vx(duck) - before), c.expectedRate * kStep, 1e-4f) << "step " << i;
    before = Vx(duck);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rates, CharacterRateTest,
    ::testing::Values(RateCase{"AccelerateFromRest", true, true, 0.0f, +1, 30.0f, 5, false},
                      // A standing character counts as moving right: pressing left starts as a
                      // turn; once it moves left the input agrees with the motion.
                      RateCase{"TurnFromRest", true, true, 0.0f, -1, 60.0f, 1, false},
                      // Swapped, pressing right runs left against that rightward rest: a turn.
                      RateCase{"InvertedRightFromRest", true, true, 0.0f, +1, 60.0f, 1, true},
                      RateCase{"InvertedLeftFromRest", true, true, 0.0f, -1, 30.0f, 5, true},
                      RateCase{"TurnWhileRunning", true, true, 10.0f, -1, 60.0f, 5, false},
                      RateCase{"DecelerateOnRelease", true, true, 10.0f, 0, 12.0f, 5, false},
                      RateCase{"AirWithoutAcceleration", false, false, 0.0f, +1, 100.0f, 5, false},
                      RateCase{"AirTurn", false, true, 10.0f, -1, 100.0f, 5, false},
                      RateCase{"AirRelease", false, true, 10.0f, 0, 100.0f, 5, false}),
    [](const ::testing::TestParamInfo<RateCase>& info) { return std::string(info.param.name); });

TEST_F(CharacterMovementTest, AccelerationReachesTheTopSpeedExactlyAndStays) {
  Character* duck = SpawnStandingDuck();
  duck->ApplyMovementPreset(MakePreset({{"_useAcceleration", true}, {"_maxAcceleration", 30}}));
  Move(+1);
  scene_.Step(1 + 20);  // 10 units/s at 0.5 per step
  EXPECT_EQ(Vx(duck), duck->Movement()->MaxSpeed());
  scene_.Step(5);
  EXPECT_EQ(Vx(duck), duck->Movement()->MaxSpeed());
}

struct InvertCase {
  bool inverted;
  int direction;
  float expectedSign;
  friend void PrintTo(const InvertCase& c, std::ostream* os) {
    *os << (c.inverted ? "inverted " : "plain ") << c.direction;
  }
};

class CharacterInvertControlTest : public CharacterMovementTest, public ::testing::WithParamInterface<InvertCase> {};

TEST_P(CharacterInvertControlTest, InvertedControlSwapsRunningAndFacing) {
  const InvertCase& c = GetParam();
  Character* duck = SpawnStandingDuck();
  duck->ChangeInvertControlDirectionStatus(c.inverted);
  Move(c.direction);
  scene_.Step(2);
  EXPECT_EQ(Vx(duck), c.expectedSign * duck->Movement()->MaxSpeed());
  EXPECT_EQ(std::signbit(duck->transform()->localScale().x), c.expectedSign < 0);
}

INSTANTIATE_TEST_SUITE_P(Directions, CharacterInvertControlTest,
                         ::testing::Values(InvertCase{false, +1, +1}, InvertCase{false, -1, -1},
                                           InvertCase{true, +1, -1}, InvertCase{true, -1, +1}));

// Released on a slippery floor the character slides the way of the last raw input, even
// when that input ran it the other way under inverted control.
TEST_F(CharacterMovementTest, SlipperySlideFollowsTheLastRawInput) {
  Character* duck = SpawnStandingDuck();
  auto slippery = engine::Resources::LoadAsset<Scarrow::CharacterMovementPresetSO>("Presets/SlipperyMovementPreset");
  ASSERT_NE(slippery, nullptr);
  duck->SetSlipperyValue(3.0f);
  duck->ApplyMovementPreset(slippery);
  duck->ChangeInvertControlDirectionStatus(true);
  Move(+1);
  scene_.Step(120);
  EXPECT_EQ(Vx(duck), -slippery->MaxSpeed());
  Move(0);
  scene_.Step(240);
  EXPECT_EQ(Vx(duck), 3.0f);
  // Leaving the slippery floor puts the duck's own preset back: it stops at once.
  duck->SetSlipperyValue(0.0f);
  scene_.Step(2);
  EXPECT_EQ(Vx(duck), 0.0f);
  EXPECT_FALSE(duck->MovementPresetSO()->UseAcceleration());
}

TEST_F(CharacterMovementTest, SpeedOverrideSurvivesPresetChangesUntilControlIsGivenBack) {
  Character* duck = SpawnStandingDuck();
  duck->ChangeMaxSpeedMovement(4.0f);
  duck->SetSlipperyValue(0.0f);  // applies the own preset again
  Move(+1);
  scene_.Step(2);
  EXPECT_EQ(Vx(duck), 4.0f);
  duck->ChangeState(Character::State::CanControl);
  EXPECT_EQ(Vx(duck), 0.0f);
  scene_.Step(2);
  EXPECT_EQ(Vx(duck), duck->MovementPresetSO()->MaxSpeed());
  // Now a preset sets the speed again.
  duck->ApplyMovementPreset(MakePreset({{"_maxSpeed", 6}}));
  scene_.Step(2);
  EXPECT_EQ(Vx(duck), 6.0f);
}

TEST_F(CharacterMovementTest, ResetInputDirectionStopsTheHeldDirection) {
  Character* duck = SpawnStandingDuck();
  Move(+1);
  scene_.Step(5);
  ASSERT_GT(Vx(duck), 0.0f);
  duck->Movement()->ResetInputDirection();
  scene_.Step(2);
  EXPECT_EQ(Vx(duck), 0.0f);
}

}  // namespace
