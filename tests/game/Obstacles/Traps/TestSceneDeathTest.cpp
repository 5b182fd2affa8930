/*
 * Follows a death in a loaded test level from the hit to the restart, and through the effect shown
 * meanwhile. The first test watches the character, the logged event and the replacement of the
 * level; the second puts the character at the spike's x and measures the ghost. Both count steps
 * from the frame in which the character is hidden, so no step may slip in before the timed checks.
 */
#include <gtest/gtest.h>

#include "engine/render/SpriteRenderer.h"
#include "tests/game/Obstacles/Traps/TrapWorld.h"

namespace {

using namespace TrapTesting;

class TestSceneDeathTest : public TestSceneWorld {};

TEST_F(TestSceneDeathTest, ADeathRestartsTheLevelHalfASecondLaterWithoutCounting) {
  EventLog events;
  LoadTestScene("SpikesAndSaw");
  // Kept only to compare pointers: a different one later shows that the level was replaced.
  Scarrow::Level* first = CurrentLevel();
  const engine::Vector2 start = Scarrow::Bootstrap::Instance()->LevelStartPosition();

  Move(+1);
  ASSERT_GT(StepUntilCharacterHidden(), 0) << "the character never reached the spike";
  EXPECT_EQ(Character()->CurState(), Scarrow::Character::State::CannotControl);
  EXPECT_EQ(Character()->Movement()->DirectionX(), 0.0f);
  const auto deaths = events.Named("death");
  ASSERT_EQ(deaths.size(), 1u);
  EXPECT_EQ(deaths[0]["level"], kLevel);
  EXPECT_EQ(deaths[0]["deaths"], Scarrow::GameConfigs::DEFAULT_NUMBER_OF_DEATHS);
  EXPECT_EQ(deaths[0]["trap"], "Spike");
  // A coordinate rounded to two decimals is off by at most 0.005, which this tolerance lets
  // through.
  EXPECT_NEAR(deaths[0]["x"].get<double>(), Character()->transform()->position().x, 0.006);
  EXPECT_NEAR(deaths[0]["y"].get<double>(), Character()->transform()->position().y, 0.006);

  // Half a second is 30 steps: the old level still stands after 29, and the next step replaces it.
  game_.Step(29);
  EXPECT_EQ(CurrentLevel(), first);
  EXPECT_FALSE(IsCharacterShown());
  game_.Step();
  EXPECT_NE(CurrentLevel(), first);
  ASSERT_TRUE(IsCharacterShown());
  EXPECT_EQ(Character()->CurState(), Scarrow::Character::State::CanControl);
  EXPECT_EQ(Character()->transform()->position().x, start.x);
  EXPECT_EQ(Character()->transform()->position().y, start.y);

  EXPECT_EQ(Scarrow::SaveDataManager::Instance()->GetUserData().NumberOfDeaths,
            Scarrow::GameConfigs::DEFAULT_NUMBER_OF_DEATHS);
  EXPECT_EQ(StoredDeaths(), 999);  // nothing was saved
}

TEST_F(TestSceneDeathTest, TheGhostRisesFadesAndTheEffectOutlivesTheRestart) {
  LoadTestScene("SpikesAndSaw");
  engine::GameObject* spike = FindInLevel(CurrentLevel(), "Spike");
  Character()->SetPosition({spike->transform()->position().x, -4.0f});
  ASSERT_GT(StepUntilCharacterHidden(60), 0);
  ASSERT_EQ(DeathEffectsInScene(), 1);
  engine::GameObject* effect = scene_.Find("DeathVFX");
  const float bornY = effect->transform()->position().y;
  EXPECT_EQ(bornY, Character()->transform()->position().y);
  engine::GameObject* ghost = effect->transform()->Find("Ghost")->gameObject();
  const auto alpha = [ghost] { return ghost->GetComponent<engine::SpriteRenderer>()->color().a; };

  game_.Step();  // the effect starts
  EXPECT_FALSE(ghost->activeSelf());
  EXPECT_EQ(ghost->transform()->position().y, bornY + 0.5f);
  // The delay is six steps after the starting one: hidden after five, shown on the sixth.
  game_.Step(5);
  EXPECT_FALSE(ghost->activeSelf());
  game_.Step();  // 0.1 s
  EXPECT_TRUE(ghost->activeSelf());
  // Risen half a unit 0.75 s after showing; faded out 0.5 s after that.
  game_.Step(45);
  // The fade begins only when the rise ends, so alpha is still 1 at full height.
  EXPECT_FLOAT_EQ(ghost->transform()->position().y, bornY + 1.0f);
  EXPECT_EQ(alpha(), 1.0f);
  game_.Step(30);
  EXPECT_EQ(alpha(), 0.0f);
  // The level restarted at 0.5 s; the effect is its own and lives on.
  EXPECT_TRUE(IsCharacterShown());
  EXPECT_EQ(DeathEffectsInScene(), 1);
  // Gone 1.85 s after it started.
  game_.Step(29);
  // Steps since the effect started: 6 + 45 + 30 + 29 = 110. The 111th makes 1.85 s.
  EXPECT_EQ(DeathEffectsInScene(), 1);
  game_.Step();
  EXPECT_EQ(DeathEffectsInScene(), 0);
}

}  // namespace
