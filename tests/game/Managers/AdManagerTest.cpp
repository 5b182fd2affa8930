#include "game/Managers/AdManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "engine/input/Input.h"
#include "engine/ui/InputField.h"
#include "game/Common/CheatSwitches.h"
#include "game/Managers/EventManager.h"
#include "game/SaveData/SaveDataManager.h"
#include "game/Wextor/WextorBridge.h"
#include "modules/MenuGameover/Manager/GameoverUIManager.h"
#include "modules/MenuGameplay/Manager/GameplayUIManager.h"
#include "tests/harness/GameHarness.h"

namespace grindleby::testing {
namespace {

using namespace std::chrono_literals;
using Scarrow::AdManager;
using Scarrow::WextorBridge;

constexpr int kFramesPerSecond = 60;

// The real game in the main scene with the real bridge and house ads that always fill, after
// `latencySeconds`, and whose interstitials can be closed at once. It plays a trap fixture as
// `level`, as the menu's play button starts it: the character on a floor with a wall to its
// left and a spike to its right, the HUD open. The pacing is watched on the event hub.
class PacedGame {
 public:
  void Start(int level, double latencySeconds = 0.1) {
    std::ofstream(game.DataFolder() / "app_configs.ini")
        << "[AdConfig]\nhouse_ad_fill_rate = 1\nhouse_ad_latency_seconds = " << latencySeconds
        << "\ninterstitial_close_delay_seconds = 0\n";
    // Level 5 too, for a jump back from 6.
    for (int fixture : {level, 5}) game.WriteAsset("Levels/Level_" + std::to_string(fixture) + ".json", Fixture());
    ASSERT_TRUE(game.BootMain());
    Scarrow::EventManager* events = Scarrow::EventManager::Instance();
    ASSERT_NE(events, nullptr);
    events->ShowInterstitialAd.Add([this] { ++interstitialsAskedFor; });
    events->OnInterstitialAdShow.Add([this] { ++interstitialsShown; });
    events->OnInterstitialAdClose.Add([this] { lastCloseFrame = game.Frame(); });
    Record().CurrentLevel = level;
    ASSERT_TRUE(game.PlayLevel(level));
    Ossel::GameplayUIManager::Instance()->ShowUI();
    game.Step();
  }

  static Scarrow::UserData& Record() { return Scarrow::SaveDataManager::Instance()->GetUserData(); }
  static AdManager& Ads() { return *AdManager::Instance(); }
  static WextorBridge& Bridge() { return *WextorBridge::Instance(); }

  void WaitForLoadedAds() {
    ASSERT_GE(game.StepUntil([] { return Bridge().IsInterstitialAvailable() && Bridge().IsRewardedVideoAvailable(); },
                             15 * kFramesPerSecond),
              0);
  }

  // Walks right into the spike; the frames it took, or -1 when no death was counted.
  int WalkIntoTheSpike() {
    constexpr int limit = 3 * kFramesPerSecond;
    const int before = GameHarness::DeathCounter();
    game.Press(engine::Key::D);
    const int frames = game.StepUntil([&] { return GameHarness::DeathCounter() < before; }, limit);
    game.Release(engine::Key::D);
    game.Step();
    return frames;
  }

  // After a death: past the game-over screen and back in control.
  void Retry() {
    auto* gameover = Scarrow::GameoverUIManager::Instance();
    ASSERT_GE(game.StepUntil([&] { return gameover->UI() != nullptr; }, 4 * kFramesPerSecond), 0);
    ASSERT_TRUE(game.TapUi("RetryButton"));
    ASSERT_GE(game.StepUntil([&] { return game.CharacterState() == Scarrow::Character::State::CanControl; },
                             3 * kFramesPerSecond),
              0);
  }

  // Taps the close (or skip) button of the full-screen ad on screen.
  void CloseTheAd() {
    ASSERT_GE(game.StepUntil([&] { return game.Find("HouseAdClose") != nullptr; }, kFramesPerSecond), 0);
    ASSERT_TRUE(game.TapUi("HouseAdClose"));
    game.Step(2);
  }

  // Flips the debug menu's ad switch as a developer does: F1, the switch, F1.
  void TapTheAdSwitch() {
    game.Tap(engine::Key::F1);
    game.Step();
    ASSERT_TRUE(game.TapUi("AdToggle"));
    game.Tap(engine::Key::F1);
    game.Step();
  }

  // The debug menu's level jump during play: the level is rebuilt behind the curtains.
  void JumpToLevel(int level) {
    game.Tap(engine::Key::F1);
    game.Step();
    game.FindComponent<engine::InputField>("LevelInputField")->SetText(std::to_string(level));
    ASSERT_TRUE(game.TapUi("ChangeLevelButton"));
    game.Tap(engine::Key::F1);
    ASSERT_GE(game.StepUntil([&] { return Record().CurrentLevel == level; }, 2 * kFramesPerSecond), 0);
  }

  void TapTheTestPanelButton() {
    game.Tap(engine::Key::F1);
    game.Step();
    ASSERT_TRUE(game.TapUi("LevelPlayPanelButton"));
    game.Tap(engine::Key::F1);
    game.Step();
  }

  // The app goes to the background for `away` and comes back.
  void BackgroundFor(std::chrono::seconds away) {
    game.scene().BroadcastApplicationPause(true);
    game.AdvanceClock(away);
    game.scene().BroadcastApplicationPause(false);
    game.Step(kFramesPerSecond / 2);
  }

  // The full-screen ads of `format` the mediation put on screen with `placement`.
  size_t AdsShown(std::string_view format, std::string_view placement) const {
    size_t count = 0;
    for (const nlohmann::json& e : game.Events("ad_shown")) {
      count += e.value("format", "") == format && e.value("placement", "") == placement;
    }
    return count;
  }

  GameHarness game;
  int interstitialsAskedFor = 0;
  int interstitialsShown = 0;
  int64_t lastCloseFrame = -1;

 private:
  static std::string Fixture() {
    std::ifstream file(std::string(GRINDLEBY_TEST_FIXTURE_DIR) + "/levels/traps/SpikesAndSaw.json");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }
};

// The first death after a launch, with an interstitial loaded and due: shown above level 5 and
// only with the ad switch on; otherwise it stays due. Once closed, the next death shows none.
TEST(AdPacingTest, TheFirstDeathAfterALaunchShowsAnInterstitialFromLevelSixWithAdsOn) {
  struct Case {
    const char* name;
    int level;
    bool adsOn;
    bool shown;
  };
  for (const Case& c : {Case{"level 5", 5, true, false}, Case{"level 6", 6, true, true},
                        Case{"level 6, ads off", 6, false, false}}) {
    SCOPED_TRACE(c.name);
    PacedGame paced;
    ASSERT_NO_FATAL_FAILURE(paced.Start(c.level));
    ASSERT_NO_FATAL_FAILURE(paced.WaitForLoadedAds());
    if (!c.adsOn) {
      ASSERT_NO_FATAL_FAILURE(paced.TapTheAdSwitch());
      ASSERT_FALSE(Scarrow::CheatSwitches::IsAdOn);
    }
    ASSERT_TRUE(PacedGame::Ads().IsReachedConditionShowInterstitialAd()) << "every launch starts with one due";
    ASSERT_GT(paced.WalkIntoTheSpike(), 0);
    paced.game.Step(kFramesPerSecond / 2);
    EXPECT_EQ(paced.interstitialsAskedFor, c.shown ? 1 : 0);
    EXPECT_EQ(paced.interstitialsShown, c.shown ? 1 : 0);
    EXPECT_EQ(paced.AdsShown("interstitial", WextorBridge::INTERSTITIAL_PLACEMENT), c.shown ? 1u : 0u);
    EXPECT_TRUE(PacedGame::Ads().IsReachedConditionShowInterstitialAd()) << "due until one has been shown and closed";
    EXPECT_EQ(paced.game.Log().Count("Interstitial is not available!"), 0);
    if (!c.shown) continue;
    // The death sequence went on underneath; the close starts the clock again.
    ASSERT_NO_FATAL_FAILURE(paced.CloseTheAd());
    EXPECT_GT(paced.lastCloseFrame, 0);
    EXPECT_FALSE(PacedGame::Ads().IsReachedConditionShowInterstitialAd());
    ASSERT_NO_FATAL_FAILURE(paced.Retry());
    ASSERT_GT(paced.WalkIntoTheSpike(), 0);
    paced.game.Step(kFramesPerSecond / 2);
    EXPECT_EQ(paced.interstitialsAskedFor, 1) << "the next one only after 120 s of play";
  }
}

// After an interstitial closes, play is counted toward the next one, but not while the ad
// switch is off or the player is below level 6: a death at 119 counted seconds shows none, the
// clock runs out at 120, and the next death shows one.
TEST(AdPacingTest, TheNextInterstitialComesAfter120CountedSecondsOfPlay) {
  struct Case {
    const char* name;
    void (*stop)(PacedGame&);
    void (*resume)(PacedGame&);
  };
  for (const Case& c : {Case{"the ad switch off", [](PacedGame& p) { p.TapTheAdSwitch(); },
                             [](PacedGame& p) { p.TapTheAdSwitch(); }},
                        Case{"back at level 5", [](PacedGame& p) { p.JumpToLevel(5); },
                             [](PacedGame& p) { p.JumpToLevel(6); }}}) {
    SCOPED_TRACE(c.name);
    PacedGame paced;
    ASSERT_NO_FATAL_FAILURE(paced.Start(6));
    ASSERT_NO_FATAL_FAILURE(paced.WaitForLoadedAds());
    const int walk = paced.WalkIntoTheSpike();
    ASSERT_GT(walk, 0);
    ASSERT_NO_FATAL_FAILURE(paced.CloseTheAd());
    const int64_t closed = paced.lastCloseFrame;
    ASSERT_GT(closed, 0);
    // The wall clock moves on with play: the next interstitial loads 5 s after the last show began.
    paced.game.AdvanceClock(10s);
    ASSERT_NO_FATAL_FAILURE(paced.Retry());

    // Thirty seconds that are not counted.
    paced.game.Step(static_cast<int>(closed + 10 * kFramesPerSecond - paced.game.Frame()));
    ASSERT_NO_FATAL_FAILURE(c.stop(paced));
    const int64_t stopped = paced.game.Frame();
    paced.game.Step(static_cast<int>(stopped + 30 * kFramesPerSecond - paced.game.Frame()));
    ASSERT_NO_FATAL_FAILURE(c.resume(paced));
    ASSERT_TRUE(Scarrow::CheatSwitches::IsAdOn);
    ASSERT_EQ(PacedGame::Record().CurrentLevel, 6);
    const int64_t notCounted = paced.game.Frame() - stopped;

    // The death lands at 119 counted seconds.
    const int64_t at119 = closed + notCounted + 119 * kFramesPerSecond;
    paced.game.Step(static_cast<int>(at119 - walk - paced.game.Frame()));
    ASSERT_GT(paced.WalkIntoTheSpike(), 0);
    EXPECT_NEAR(static_cast<double>(paced.game.Frame() - 1), static_cast<double>(at119), 20.0);
    EXPECT_EQ(paced.interstitialsAskedFor, 1) << "none at 119 s";

    // Due on the frame the 120th counted second ends, while the game-over screen is up.
    ASSERT_GT(paced.game.StepUntil([] { return PacedGame::Ads().IsReachedConditionShowInterstitialAd(); },
                                   2 * kFramesPerSecond),
              0);
    EXPECT_NEAR(static_cast<double>(paced.game.Frame() - closed - notCounted), 120.0 * kFramesPerSecond, 2.0);
    ASSERT_NO_FATAL_FAILURE(paced.Retry());
    ASSERT_GT(paced.WalkIntoTheSpike(), 0);
    paced.game.Step(kFramesPerSecond / 2);
    EXPECT_EQ(paced.interstitialsAskedFor, 2);
    EXPECT_EQ(paced.interstitialsShown, 2);
    EXPECT_EQ(paced.AdsShown("interstitial", WextorBridge::INTERSTITIAL_PLACEMENT), 2u);
  }
}

// A death that asks for an interstitial before one has loaded only says so, and it stays due:
// the next death, once one has loaded, shows it.
TEST(AdPacingTest, ADeathWithNoInterstitialLoadedSaysSoAndItStaysDue) {
  PacedGame paced;
  ASSERT_NO_FATAL_FAILURE(paced.Start(6, /*latencySeconds=*/8.0));
  ASSERT_GT(paced.WalkIntoTheSpike(), 0);
  ASSERT_FALSE(PacedGame::Bridge().IsInterstitialAvailable());
  EXPECT_EQ(paced.interstitialsAskedFor, 1);
  EXPECT_EQ(paced.game.Log().Count("Interstitial is not available!"), 1);
  EXPECT_EQ(paced.interstitialsShown, 0);
  EXPECT_TRUE(PacedGame::Ads().IsReachedConditionShowInterstitialAd());
  ASSERT_NO_FATAL_FAILURE(paced.Retry());
  ASSERT_NO_FATAL_FAILURE(paced.WaitForLoadedAds());
  ASSERT_GT(paced.WalkIntoTheSpike(), 0);
  paced.game.Step(kFramesPerSecond / 2);
  EXPECT_EQ(paced.interstitialsAskedFor, 2);
  EXPECT_EQ(paced.interstitialsShown, 1);
  EXPECT_EQ(paced.game.Log().Count("Interstitial is not available!"), 1);
}

// Coming back after five minutes away shows the soft-launch ad, whatever the level and the ad
// switch; not after a shorter absence, nor when the absence was a rewarded ad or the test panel.
TEST(AdPacingTest, ReturningAfterFiveMinutesAwayShowsTheSoftLaunchAd) {
  struct Case {
    const char* name;
    std::chrono::seconds away;
    enum class Before { Nothing, AdsOff, RewardedAd, TestPanel } before;
    bool shown;
  };
  for (const Case& c : {Case{"299 s", 299s, Case::Before::Nothing, false},
                        Case{"300 s", 300s, Case::Before::Nothing, true},
                        Case{"300 s with the ad switch off", 300s, Case::Before::AdsOff, true},
                        Case{"an hour in a rewarded ad", 3600s, Case::Before::RewardedAd, false},
                        Case{"an hour in the test panel", 3600s, Case::Before::TestPanel, false}}) {
    SCOPED_TRACE(c.name);
    PacedGame paced;
    ASSERT_NO_FATAL_FAILURE(paced.Start(1));
    ASSERT_NO_FATAL_FAILURE(paced.WaitForLoadedAds());
    if (c.before == Case::Before::AdsOff) {
      ASSERT_NO_FATAL_FAILURE(paced.TapTheAdSwitch());
    }
    if (c.before == Case::Before::TestPanel) {
      ASSERT_NO_FATAL_FAILURE(paced.TapTheTestPanelButton());
    }
    if (c.before == Case::Before::RewardedAd) {
      ASSERT_TRUE(paced.game.TapUi("SkipLevelButton"));
      ASSERT_GE(paced.game.StepUntil([] { return PacedGame::Ads().IsWatchingRewardedAd(); }, kFramesPerSecond), 0);
    }
    paced.BackgroundFor(c.away);
    if (c.before == Case::Before::RewardedAd) {
      ASSERT_NO_FATAL_FAILURE(paced.CloseTheAd());
    }
    paced.game.Step(kFramesPerSecond / 2);
    EXPECT_EQ(paced.AdsShown("interstitial", WextorBridge::SOFT_LAUNCH_PLACEMENT), c.shown ? 1u : 0u);
    EXPECT_EQ(paced.interstitialsShown, c.shown ? 1 : 0);
    EXPECT_EQ(PacedGame::Bridge().IsInterstitialAvailable(), !c.shown) << "not spent on an ad that was not shown";
    EXPECT_EQ(paced.game.Log().Count("[AdManager] A fullscreen ad is already playing!"), 0)
        << "no soft-launch ad was asked for over the rewarded one";
    if (c.before == Case::Before::TestPanel) {
      // The panel excuses one absence only.
      paced.BackgroundFor(300s);
      EXPECT_EQ(paced.AdsShown("interstitial", WextorBridge::SOFT_LAUNCH_PLACEMENT), 1u);
    }
  }
}

// The HUD's skip button: with ads on it shows a rewarded ad, during which deaths are ignored,
// and only a reward watched to its end skips the level; with ads off it skips without an ad.
// Either way the ad-on-screen markers are cleared on the close and the interstitial clock restarts.
TEST(AdPacingTest, TheSkipButtonSkipsALevelForARewardedAdWatchedToItsEnd) {
  struct Case {
    const char* name;
    bool adsOn;
    bool watchToEnd;
    bool skipped;
  };
  for (const Case& c : {Case{"watched to the end", true, true, true}, Case{"closed early", true, false, false},
                        Case{"ads off", false, false, true}}) {
    SCOPED_TRACE(c.name);
    PacedGame paced;
    ASSERT_NO_FATAL_FAILURE(paced.Start(1));
    ASSERT_NO_FATAL_FAILURE(paced.WaitForLoadedAds());
    if (!c.adsOn) {
      ASSERT_NO_FATAL_FAILURE(paced.TapTheAdSwitch());
    }
    ASSERT_TRUE(paced.game.TapUi("SkipLevelButton"));
    paced.game.Step(kFramesPerSecond / 2);
    EXPECT_EQ(PacedGame::Ads().IsWatchingRewardedAd(), c.adsOn);
    EXPECT_EQ(paced.AdsShown("rewarded_video", ""), c.adsOn ? 1u : 0u);
    if (c.adsOn) {
      // Walking into the spike while the ad is up kills no one.
      EXPECT_EQ(paced.WalkIntoTheSpike(), -1);
      EXPECT_EQ(GameHarness::DeathCounter(), 5);
      paced.game.Hold(engine::Key::A, kFramesPerSecond / 2);
      if (c.watchToEnd) {
        ASSERT_GE(paced.game.StepUntil([&] { return !paced.game.Events("reward_granted").empty(); },
                                       20 * kFramesPerSecond),
                  0);
        paced.game.Step(kFramesPerSecond / 2);
      }
      EXPECT_EQ(PacedGame::Record().CurrentLevel, c.skipped ? 2 : 1) << "the skip starts with the reward";
      ASSERT_NO_FATAL_FAILURE(paced.CloseTheAd());
    }
    paced.game.Step(2 * kFramesPerSecond);
    EXPECT_EQ(PacedGame::Record().CurrentLevel, c.skipped ? 2 : 1);
    EXPECT_EQ(paced.game.Events("level_changed").size(), c.skipped ? 1u : 0u);
    EXPECT_FALSE(PacedGame::Ads().IsWatchingRewardedAd());
    EXPECT_EQ(PacedGame::Ads().IsReachedConditionShowInterstitialAd(), !c.adsOn)
        << "a rewarded ad restarts the interstitial clock";
    if (!c.skipped) {
      // Deaths count again once the ad has gone.
      ASSERT_GT(paced.WalkIntoTheSpike(), 0);
      EXPECT_EQ(GameHarness::DeathCounter(), 4);
    }
  }
}

}  // namespace
}  // namespace grindleby::testing
