#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/render/CameraNoise.h"
#include "game/Managers/TransitionManager.h"
#include "tests/game/Obstacles/Traps/TrapWorld.h"

namespace {

using namespace TrapTesting;

class MainSceneDeathTest : public MainSceneWorld {
 protected:
  // 0 when the curtains meet, minus OPEN_DISTANCE when they are open.
  float LeftCurtainX() const { return scene_.Find("Curtains")->transform()->Find("LeftCurtain")->position().x; }
};

TEST_F(MainSceneDeathTest, ASpikeKillsOnceCountsSavesAndTearsTheLevelDownTwoSecondsLater) {
  // The listeners are created before the level, so they also record whatever happens while it is
  // built.
  TrapHud hud;
  RecordingGameover gameover;
  RecordingAudio audio;
  EventLog events;
  BuildLevel("SpikesAndSaw");
  Scarrow::Level* level = CurrentLevel();
  ASSERT_EQ(Record().NumberOfDeaths, 5);

  Move(+1);
  const int contact = StepUntilCharacterHidden();
  ASSERT_GT(contact, 0) << "the character never reached the spike";
  EXPECT_EQ(Character()->CurState(), Scarrow::Character::State::CannotControl);
  EXPECT_EQ(Record().NumberOfDeaths, 4);
  EXPECT_EQ(StoredDeaths(), 4);
  // The lists hold one entry per call, so equality with a single false shows that each button was
  // locked exactly once.
  EXPECT_EQ(hud.home, std::vector<bool>{false});
  EXPECT_EQ(hud.replay, std::vector<bool>{false});
  EXPECT_EQ(hud.skip, std::vector<bool>{false});
  EXPECT_EQ(DeathEffectsInScene(), 1);
  engine::CameraNoise* noise = scene_.Find("CameraRig")->GetComponent<engine::CameraNoise>();
  EXPECT_EQ(noise->amplitudeGain(), 5.0f);
  EXPECT_EQ(noise->frequencyGain(), 2.0f);
  // The timer may already have run for one frame when the contact is noticed, hence a tolerance of
  // 1/60 s.
  EXPECT_NEAR(Scarrow::CameraManager::Instance()->ShakeTimer(), 0.2f, 1.0f / 60.0f + 1e-4f);
  EXPECT_EQ(std::count(audio.sounds.begin(), audio.sounds.end(), "CharacterDie 0.250000"), 1);
  const auto deaths = events.Named("death");
  ASSERT_EQ(deaths.size(), 1u);
  EXPECT_EQ(deaths[0]["level"], 1);
  EXPECT_EQ(deaths[0]["deaths"], 4);
  // Where the duck died, to a hundredth, and what killed it.
  EXPECT_EQ(deaths[0]["trap"], "Spike");
  // Rounding to a hundredth is off by at most 0.005; the rest of the tolerance is for float error.
  EXPECT_NEAR(deaths[0]["x"].get<double>(), Character()->transform()->position().x, 0.006);
  EXPECT_NEAR(deaths[0]["y"].get<double>(), Character()->transform()->position().y, 0.006);

  // One second on, the curtains start closing; they meet a second later as the level goes.
  game_.Step(60);
  EXPECT_EQ(noise->amplitudeGain(), 0.0f);
  EXPECT_EQ(LeftCurtainX(), -Scarrow::TransitionManager::OPEN_DISTANCE);
  // 119 steps after the contact everything is still in place; the next step completes the two
  // seconds and removes the level.
  game_.Step(59);
  EXPECT_EQ(CurrentLevel(), level);
  EXPECT_EQ(gameover.shown, 0);
  EXPECT_EQ(hud.released, 0);
  game_.Step();
  EXPECT_EQ(CurrentLevel(), nullptr);
  EXPECT_EQ(gameover.shown, 1);
  EXPECT_EQ(hud.released, 1);
  EXPECT_EQ(LeftCurtainX(), 0.0f);

  // Two more seconds bring the curtains open again and would expose a second death, a second event
  // or a character that reappears.
  game_.Step(120);
  EXPECT_FALSE(IsCharacterShown());
  EXPECT_EQ(Record().NumberOfDeaths, 4);
  EXPECT_EQ(events.Named("death").size(), 1u);
  EXPECT_EQ(LeftCurtainX(), -Scarrow::TransitionManager::OPEN_DISTANCE);
  // The buttons stay locked: the HUD is rebuilt on a retry.
  EXPECT_EQ(hud.home, std::vector<bool>{false});
}

TEST_F(MainSceneDeathTest, EachGuardStopsADeath) {
  struct Case {
    const char* what;
    std::function<void(TrapHud&)> arrange;
    bool dies;
  };
  const Case cases[] = {
      {"a rewarded ad on screen", [](TrapHud&) { Scarrow::AdManager::Instance()->OnRewardedAdShow(); }, false},
      {"a replay pending", [](TrapHud& hud) { hud.restartPending = true; }, false},
      {"god mode", [](TrapHud&) { Scarrow::CharacterManager::Instance()->SetGodModeStatus(true); }, false},
      {"no control yet", [](TrapHud&) { Character()->ChangeState(Scarrow::Character::State::Init); }, false},
      // Last: the death takes the level away.
      {"nothing in the way", [](TrapHud&) {}, true},
  };
  BuildLevel("SpikesAndSaw");
  engine::GameObject* spike = FindInLevel(CurrentLevel(), "Spike");
  ASSERT_NE(spike, nullptr);
  // The cases share one level, so the state a case may have changed is reset first and `arrange`
  // runs last; in the other order the resets would undo the guard under test.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TrapHud hud;
    Scarrow::CharacterManager::Instance()->SetGodModeStatus(false);
    Scarrow::AdManager::Instance()->OnRewardedAdClose();
    Character()->ChangeState(Scarrow::Character::State::CanControl);
    Character()->Show();
    // Above the spike, so the character falls onto it without any input.
    Character()->SetPosition({spike->transform()->position().x, -4.0f});
    c.arrange(hud);
    const int deathsBefore = Record().NumberOfDeaths;

    const int contact = StepUntilCharacterHidden(60);
    EXPECT_EQ(contact > 0, c.dies);
    EXPECT_EQ(Record().NumberOfDeaths, deathsBefore - (c.dies ? 1 : 0));
    // A prevented death must not lock the buttons either, so the list stays empty.
    EXPECT_EQ(hud.home.size(), c.dies ? 1u : 0u);
    if (!c.dies) {
      // It came to rest on the spike without a scratch.
      EXPECT_LT(Character()->transform()->position().y, -4.5f);
      EXPECT_EQ(DeathEffectsInScene(), 0);
    }
    scene_.Step(120);  // any death effect and sequence end before the next case
  }
}

TEST_F(MainSceneDeathTest, ASawKillsAsASpikeDoes) {
  BuildLevel("SpikesAndSaw");
  engine::GameObject* saw = FindInLevel(CurrentLevel(), "Saw");
  ASSERT_NE(saw, nullptr);
  // Dropped from above like the guard cases, which keeps the spike out of its way.
  Character()->SetPosition({saw->transform()->position().x, -2.0f});
  EXPECT_GT(StepUntilCharacterHidden(60), 0);
  EXPECT_EQ(Record().NumberOfDeaths, 4);
}

}  // namespace
