/*
 * Kills the character on the spike and follows the game-over screen from its delayed arrival to
 * the retry that rebuilds the level. Each test starts play, dies through DieOnTheSpike, and steps
 * frames until the manager has its screen. The game's event log supplies the counts of screens
 * shown and closed and levels built, so later checks compare with an earlier count or with the
 * total since play began.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Skin/SkinManager.h"
#include "game/Skin/SkinSO.h"
#include "modules/MenuGameover/Manager/GameoverUIManager.h"
#include "tests/modules/MenuGameplay/PlayScreens.h"

namespace grindleby::testing {
namespace {

using Scarrow::Character;

// At a death's end the game-over screen follows.
constexpr int kDeathToGameoverFrames = 120;  // its two seconds at 60 frames a second

class GameoverUITest : public PlayScreensTest {
 protected:
  // Walks right with the HUD's control into the spike; the frame of the death.
  int64_t DieOnTheSpike() {
    engine::Vector2 centre;
    EXPECT_TRUE(engine::EventSystem::ScreenCentreOf(game_.Find("RightButton"), centre));
    // A drag that starts and ends at the same point is a press held in place. It lasts as long as
    // the wait below, so the character keeps walking until it dies.
    engine::EventSystem::current()->QueueDrag(centre, centre, 300);
    // The death log is never emptied here, so a second call waits for the second entry. Every
    // death in a test has to go through this method to keep deathsSeen_ in step.
    EXPECT_GT(game_.StepUntil([&] { return game_.Events("death").size() == deathsSeen_ + 1; }, 300), 0);
    ++deathsSeen_;
    return game_.Frame();
  }
  static Scarrow::GameoverUIManager& Gameover() { return *Scarrow::GameoverUIManager::Instance(); }
  size_t deathsSeen_ = 0;
};

struct DeathCountCase {
  int countBefore;  // 5 on a new record, 1 before the fifth death, 0 before the sixth
  const char* label;
};

class GameoverDeathCount : public GameoverUITest, public ::testing::WithParamInterface<DeathCountCase> {};

TEST_P(GameoverDeathCount, FollowsADeathAfterItsTwoSecondsWithTheCount) {
  const DeathCountCase c = GetParam();
  StartPlay([&](Scarrow::UserData& record) { record.NumberOfDeaths = c.countBefore; });
  const int64_t death = DieOnTheSpike();
  // At 110 frames the screen must still be absent; the wait below then allows 20 more, which takes
  // in frame 120.
  game_.Step(kDeathToGameoverFrames - 10);
  EXPECT_EQ(Count("screen_shown", "Ossel/GameoverUI"), 0u) << "not before the death's two seconds";
  EXPECT_TRUE(Hud().IsUIEnabled());
  ASSERT_GT(game_.StepUntil([&] { return Gameover().UI() != nullptr; }, 20), 0);
  EXPECT_NEAR(static_cast<double>(game_.Frame() - death), kDeathToGameoverFrames, 2.0);
  EXPECT_EQ(Count("screen_shown", "Ossel/GameoverUI"), 1u);
  EXPECT_EQ(Count("screen_closed", "Ossel/GameplayUI"), 1u);
  EXPECT_FALSE(Hud().IsUIEnabled());
  EXPECT_EQ(Levels().CurrentLevelInstance(), nullptr);

  const engine::Text* label = game_.FindComponent<engine::Text>("DeathCountText");
  ASSERT_NE(label, nullptr);
  // The death takes one from the count, so 5 gives "x 4". Nothing stops it at zero: 0 gives "x
  // -1".
  EXPECT_EQ(label->text(), c.label);
  const engine::Image* picture = game_.FindComponent<engine::Image>("CharacterImage");
  ASSERT_NE(picture, nullptr);
  ASSERT_NE(picture->sprite(), nullptr);
  EXPECT_EQ(picture->sprite(), Scarrow::SkinManager::Instance()->UsingSkin()->CharacterDeathSpr());
}

INSTANTIATE_TEST_SUITE_P(Counts, GameoverDeathCount,
                         ::testing::Values(DeathCountCase{5, "x 4"}, DeathCountCase{1, "x 0"},
                                           DeathCountCase{0, "x -1"}),
                         [](const ::testing::TestParamInfo<DeathCountCase>& info) {
                           // The name counts deaths from a new record of 5: 5 gives AfterDeath1, 1
                           // gives AfterDeath5 and 0 gives AfterDeath6.
                           return "AfterDeath" + std::to_string(6 - info.param.countBefore);
                         });

TEST_F(GameoverUITest, RetryPressedTwiceBuildsTheLevelOnceAndReopensTheHud) {
  StartPlay();
  DieOnTheSpike();
  ASSERT_GT(game_.StepUntil([&] { return Gameover().UI() != nullptr; }, 150), 0);
  const size_t builtBefore = Count("level_built");
  ASSERT_TRUE(game_.TapUi("RetryButton"));
  // The second press lands while the first retry is still under way and must not start another
  // build.
  ASSERT_TRUE(game_.TapUi("RetryButton"));
  ASSERT_GT(game_.StepUntil([&] { return Count("level_built") > builtBefore; }, 70), 0);
  // A second build would come late, so these frames give it time to appear before the count is
  // checked.
  game_.Step(90);
  EXPECT_EQ(Count("level_built"), builtBefore + 1);
  EXPECT_EQ(Count("screen_closed", "Ossel/GameoverUI"), 1u);
  EXPECT_EQ(Gameover().UI(), nullptr);
  // One showing is from the start of play, the other from the retry.
  EXPECT_EQ(Count("screen_shown", "Ossel/GameplayUI"), 2u);
  ASSERT_TRUE(Hud().IsUIEnabled());
  EXPECT_EQ(game_.FindComponent<engine::Text>("LevelText")->text(), "LEVEL 1");
  EXPECT_EQ(game_.CharacterState(), Character::State::CanControl);

  // The same screen again at the next death, and its retry works again.
  DieOnTheSpike();
  ASSERT_GT(game_.StepUntil([&] { return Gameover().UI() != nullptr; }, 150), 0);
  // Two deaths from a starting count of 5 leave 3, so the count carries over the retry.
  EXPECT_EQ(game_.FindComponent<engine::Text>("DeathCountText")->text(), "x 3");
  ASSERT_TRUE(game_.TapUi("RetryButton"));
  ASSERT_GT(game_.StepUntil([&] { return Count("level_built") == builtBefore + 2; }, 70), 0);
}

TEST_F(GameoverUITest, TheCharacterTakesControlOnlyAfterTheScreenHasGone) {
  StartPlay();
  DieOnTheSpike();
  ASSERT_GT(game_.StepUntil([&] { return Gameover().UI() != nullptr; }, 150), 0);
  ASSERT_TRUE(game_.TapUi("RetryButton"));
  ASSERT_GT(game_.StepUntil([&] { return Gameover().UI() == nullptr; }, 70), 0);
  // The screen is gone but control is not yet given. At 60 frames a second 0.4 seconds is 24
  // frames, which the limits of 20 and 30 below enclose.
  EXPECT_NE(game_.CharacterState(), Character::State::CanControl);
  // 0.4 seconds later.
  ASSERT_GT(game_.StepUntil([&] { return game_.CharacterState() == Character::State::CanControl; }, 30), 20);
}

}  // namespace
}  // namespace grindleby::testing
