/*
 * Plays a level through its HUD and checks what each button and touch control does to the level,
 * the character, the player's record and the screens. Tests start play with a chosen record, tap
 * or hold the HUD's own images, then step frames, because replay and skip finish some time after
 * the tap. Results are read from live objects and from the event log, which keeps growing during a
 * test. The advertising switch is static, so a test that turns it off relies on the fixture to
 * turn it back on.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Common/CheatSwitches.h"
#include "game/Managers/CharacterManager.h"
#include "modules/MenuPopupNotice/Manager/MenuPopupNoticeManager.h"
#include "tests/modules/MenuGameplay/PlayScreens.h"

namespace grindleby::testing {
namespace {

using Scarrow::Character;

// The half-grey returned for a missing image equals none of the three colours below, so a lost
// control fails the comparison and does not pass for a hidden one.
engine::Color Tint(const GameHarness& game, std::string_view name) {
  const engine::Image* image = game.FindComponent<engine::Image>(name);
  return image != nullptr ? image->color() : engine::Color(0.5f, 0.5f, 0.5f, 0.5f);
}

// The comparison is exact, so a tint caught halfway through a fade matches neither end.
bool Same(engine::Color a, engine::Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

const engine::Color kWhite{1, 1, 1, 1};
const engine::Color kBlack{0, 0, 0, 1};
const engine::Color kClear{0, 0, 0, 0};

class GameplayUITest : public PlayScreensTest {
 protected:
  // The destructor also runs when an ASSERT has left the test early, so the next test finds ads on
  // again.
  ~GameplayUITest() override { Scarrow::CheatSwitches::IsAdOn = true; }
  // A label of the notice popup on screen ("Title", "Message"); empty without one.
  static std::string NoticeText(std::string_view label) {
    const Scarrow::MenuPopupNoticeUI* popup = Scarrow::MenuPopupNoticeManager::Instance()->PopupNoticeUI();
    // The label is looked up by its full path under the popup, so moving it in the template makes
    // this return an empty text.
    const engine::Transform* found = popup ? popup->transform()->Find("Dimmer/Popup/" + std::string(label)) : nullptr;
    const engine::Text* text = found ? found->gameObject()->GetComponent<engine::Text>() : nullptr;
    return text ? text->text() : std::string();
  }
};

TEST_F(GameplayUITest, OpensWithTheLevelLabelAndItsButtonsReady) {
  StartPlay([](Scarrow::UserData& record) { record.CurrentLevel = 1; });
  EXPECT_EQ(Count("screen_shown", "Ossel/GameplayUI"), 1u);
  const engine::Text* label = game_.FindComponent<engine::Text>("LevelText");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), "LEVEL 1");
  for (const char* button : {"HomeButton", "ReplayButton", "SkipLevelButton"}) {
    ASSERT_NE(game_.FindComponent<engine::Button>(button), nullptr) << button;
    EXPECT_TRUE(game_.FindComponent<engine::Button>(button)->interactable()) << button;
  }
  // What gameplay asks of the HUD reaches its screen.
  Hud().SetCurrentLevelText(12);
  Hud().ToggleLevelText(false);
  Hud().SetHomeBtnIntractableStatus(false);
  // The label was found before the calls, so this shows the same object being changed, not a new
  // one.
  EXPECT_EQ(label->text(), "LEVEL 12");
  EXPECT_FALSE(label->gameObject()->activeSelf());
  EXPECT_FALSE(game_.FindComponent<engine::Button>("HomeButton")->interactable());
}

// Each control, held through the HUD's own images: the character answers, and a shown
// control turns black while held and white again when let go; hidden controls stay clear.
struct ControlCase {
  bool controlsShown;
  const char* control;
  int expectedX;  // -1 left, +1 right, 0 not sideways (the jump)
};

// Each control is tried both shown and hidden, because hiding changes the tint but must not stop
// the touch.
class HudTouchControls : public GameplayUITest, public ::testing::WithParamInterface<ControlCase> {};

TEST_P(HudTouchControls, MoveTheCharacterShownOrNot) {
  const ControlCase c = GetParam();
  StartPlay([&](Scarrow::UserData& record) { record.IsEnableControl = c.controlsShown; });
  for (const char* control : {"LeftButton", "RightButton", "JumpButton"}) {
    EXPECT_TRUE(Same(Tint(game_, control), c.controlsShown ? kWhite : kClear)) << control;
  }
  game_.Step(30);  // settle on the floor
  // The start is taken after the character has settled, so a rise in height comes from the jump
  // and not from the drop at the level's start.
  const float startX = CharacterX();
  const float startY = CharacterY();
  PressUi(c.control, 12);
  // Tint and position are read before ReleaseUi, while the control is still held.
  EXPECT_TRUE(Same(Tint(game_, c.control), c.controlsShown ? kBlack : kClear));
  const float heldX = CharacterX();
  const float heldY = CharacterY();
  ReleaseUi();
  EXPECT_TRUE(Same(Tint(game_, c.control), c.controlsShown ? kWhite : kClear));
  if (c.expectedX < 0) {
    EXPECT_LT(heldX, startX - 0.1f);
  } else if (c.expectedX > 0) {
    EXPECT_GT(heldX, startX + 0.1f);
  } else {
    EXPECT_GT(heldY, startY + 0.3f);
  }
  if (c.expectedX < 0) {
    // Let go, it stops: the input direction is back to none. (Rightwards the spike is near.)
    game_.Step(30);
    // Thirty frames are allowed for slowing down. After that, ten more may move the character by
    // no more than 0.01.
    const float stoppedX = CharacterX();
    game_.Step(10);
    EXPECT_NEAR(CharacterX(), stoppedX, 0.01f);
    EXPECT_TRUE(game_.Events("death").empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Controls, HudTouchControls,
                         ::testing::Values(ControlCase{true, "LeftButton", -1}, ControlCase{true, "RightButton", 1},
                                           ControlCase{true, "JumpButton", 0}, ControlCase{false, "LeftButton", -1},
                                           ControlCase{false, "RightButton", 1}, ControlCase{false, "JumpButton", 0}),
                         [](const ::testing::TestParamInfo<ControlCase>& info) {
                           return std::string(info.param.controlsShown ? "Shown" : "Hidden") + info.param.control;
                         });

TEST_F(GameplayUITest, DuringAReplayNoDeathCountsAndTheSkipButtonStaysAsItIs) {
  StartPlay();
  // The counter is kept so that the replay can be shown to leave the stored count alone, besides
  // logging no death.
  const int deaths = GameHarness::DeathCounter();
  ASSERT_TRUE(game_.TapUi("ReplayButton"));
  EXPECT_TRUE(Hud().IsRequestRestartLevel());
  // Gameplay's locking of the buttons does not reach skip meanwhile.
  Hud().SetSkipLevelBtnIntractableStatus(false);
  // The same call does take effect further down, once the replay is done, so it is the running
  // replay that holds it off.
  EXPECT_TRUE(game_.FindComponent<engine::Button>("SkipLevelButton")->interactable());
  // Walking into the spike while the curtain closes does not kill.
  game_.Press(engine::Key::Right);
  game_.Step(50);
  game_.Release(engine::Key::Right);
  // Walking right from the start, the spike kills at about x -1.39, eight frames on.
  EXPECT_GT(CharacterX(), -1.45f) << "it walked onto the spike";
  EXPECT_TRUE(game_.Events("death").empty());
  EXPECT_EQ(GameHarness::DeathCounter(), deaths);

  // The count is taken 50 frames into the replay. The rebuild is still to come and has to arrive
  // within the next 30.
  const size_t builtBefore = Count("level_built");
  ASSERT_GT(game_.StepUntil([&] { return !Hud().IsRequestRestartLevel(); }, 30), 0);
  EXPECT_EQ(Count("level_built"), builtBefore + 1);
  EXPECT_EQ(game_.CharacterState(), Character::State::CanControl);
  // The walk had brought the character past -1.45, so being near -2.5 means it was placed afresh.
  EXPECT_NEAR(CharacterX(), -2.5f, 0.05f) << "back at the level's start";
  // Deaths count again once it is done.
  Hud().SetSkipLevelBtnIntractableStatus(false);
  EXPECT_FALSE(game_.FindComponent<engine::Button>("SkipLevelButton")->interactable());
  game_.Press(engine::Key::Right);
  // The same walk that was harmless during the replay now has to kill.
  EXPECT_GT(game_.StepUntil([&] { return !game_.Events("death").empty(); }, 240), 0);
}

TEST_F(GameplayUITest, TwoReplayPressesRebuildTwiceAndKeepDeathsOffUntilTheSecondIsDone) {
  StartPlay();
  const size_t builtBefore = Count("level_built");
  ASSERT_TRUE(game_.TapUi("ReplayButton"));
  // Twenty frames on, the first replay has not rebuilt the level yet, so the two overlap.
  game_.Step(20);
  ASSERT_TRUE(game_.TapUi("ReplayButton"));
  ASSERT_GT(game_.StepUntil([&] { return Count("level_built") == builtBefore + 1; }, 60), 0);
  // The first rebuild must not clear the flag, or the character could die while the second curtain
  // is closing.
  EXPECT_TRUE(Hud().IsRequestRestartLevel()) << "the second replay is still under way";
  ASSERT_GT(game_.StepUntil([&] { return !Hud().IsRequestRestartLevel(); }, 60), 0);
  EXPECT_EQ(Count("level_built"), builtBefore + 2);
}

TEST_F(GameplayUITest, HomeRemovesTheLevelTheCharacterAndTheHud) {
  StartPlay();
  ASSERT_TRUE(game_.TapUi("HomeButton"));
  // No frames are stepped by the test after the tap: level, character and HUD must be gone by the
  // time it returns.
  EXPECT_EQ(Levels().CurrentLevelInstance(), nullptr);
  EXPECT_EQ(GameHarness::Character(), nullptr);
  EXPECT_FALSE(Hud().IsUIEnabled());
  EXPECT_EQ(Count("screen_closed", "Ossel/GameplayUI"), 1u);
  EXPECT_EQ(Count("level_destroyed"), 1u);
  EXPECT_EQ(Count("screen_shown", "Ossel/MainMenuUI"), 1u);
  // Two seconds of further frames would reveal a level built late, behind the menu.
  game_.Step(120);
  EXPECT_EQ(Levels().CurrentLevelInstance(), nullptr);
}

TEST_F(GameplayUITest, HomeDuringAReplayLeavesNoLevelBehind) {
  StartPlay();
  const size_t builtBefore = Count("level_built");
  ASSERT_TRUE(game_.TapUi("ReplayButton"));
  // Ten frames are too few for the replay to rebuild, so Home arrives with the build still
  // pending.
  game_.Step(10);
  ASSERT_TRUE(game_.TapUi("HomeButton"));
  game_.Step(120);
  // The pending build has to be dropped: an unchanged count shows it did not happen, not even
  // briefly.
  EXPECT_EQ(Count("level_built"), builtBefore);
  EXPECT_EQ(Levels().CurrentLevelInstance(), nullptr);
  // The request is cleared too; left set, it would keep deaths from counting in the next play.
  EXPECT_FALSE(Hud().IsRequestRestartLevel());
}

TEST_F(GameplayUITest, SkipWithAdsOffGoesToTheNextLevel) {
  StartPlay();
  Scarrow::CheatSwitches::IsAdOn = false;
  ASSERT_TRUE(game_.TapUi("SkipLevelButton"));
  // The button is locked from the tap until the next level is there, so a second tap cannot skip
  // two levels.
  EXPECT_FALSE(game_.FindComponent<engine::Button>("SkipLevelButton")->interactable());
  ASSERT_GT(game_.StepUntil([&] { return !game_.Events("level_changed").empty(); }, 90), 0);
  EXPECT_EQ(game_.Events("level_changed").back().value("level", 0), 2);
  EXPECT_EQ(Record().CurrentLevel, 2);
  EXPECT_EQ(game_.FindComponent<engine::Text>("LevelText")->text(), "LEVEL 2");
  EXPECT_TRUE(game_.FindComponent<engine::Button>("SkipLevelButton")->interactable());
}

TEST_F(GameplayUITest, SkipWithAdsOnAndNoRewardedAdOnlySaysSoAndTheBackKeyClosesTheNotice) {
  StartPlay();
  // The test depends on the switch's starting value, so it stops here if something has left ads
  // off.
  ASSERT_TRUE(Scarrow::CheatSwitches::IsAdOn);
  ASSERT_TRUE(game_.TapUi("SkipLevelButton"));
  // This is as long as the skip with ads off is given to change the level, so no change by now
  // means none was started.
  game_.Step(90);
  EXPECT_TRUE(game_.Events("level_changed").empty());
  EXPECT_EQ(Record().CurrentLevel, 1);
  ASSERT_EQ(Count("screen_shown", "Ossel/MenuPopupNoticeUI"), 1u);
  EXPECT_EQ(NoticeText("Title"), "NOTICE");
  EXPECT_EQ(NoticeText("Message"), "No ads available! Please try again later");

  game_.Tap(engine::Key::Escape);
  game_.Step();
  EXPECT_EQ(Count("screen_closed", "Ossel/MenuPopupNoticeUI"), 1u);
  EXPECT_TRUE(Hud().IsUIEnabled()) << "closing the notice does nothing else";
  EXPECT_NE(Levels().CurrentLevelInstance(), nullptr);
  // With no popup the back key leaves the HUD as it is.
  game_.Tap(engine::Key::Escape);
  game_.Step();
  EXPECT_TRUE(Hud().IsUIEnabled());
  // The total is still the notice's own close, so the second press closed no screen.
  EXPECT_EQ(Count("screen_closed"), 1u);
}

TEST_F(GameplayUITest, SkippingTheLastLevelSaysComingSoonAndClosingItGoesHome) {
  // Level 41 is the last one: the skip has nowhere to go and the record stays at 41.
  StartPlay([](Scarrow::UserData& record) { record.CurrentLevel = 41; });
  Scarrow::CheatSwitches::IsAdOn = false;
  ASSERT_TRUE(game_.TapUi("SkipLevelButton"));
  ASSERT_EQ(Count("screen_shown", "Ossel/MenuPopupNoticeUI"), 1u);
  EXPECT_EQ(NoticeText("Title"), "COMING SOON");
  EXPECT_EQ(NoticeText("Message"),
            "More levels are coming soon! Please try again later");
  EXPECT_EQ(Record().CurrentLevel, 41);
  ASSERT_TRUE(game_.TapUi("CloseButton"));
  // Closing this notice leads home, unlike the one about missing ads, which leaves the level and
  // the HUD in place.
  EXPECT_EQ(Levels().CurrentLevelInstance(), nullptr);
  EXPECT_EQ(GameHarness::Character(), nullptr);
  EXPECT_FALSE(Hud().IsUIEnabled());
  EXPECT_EQ(Count("screen_shown", "Ossel/MainMenuUI"), 1u);
}

}  // namespace
}  // namespace grindleby::testing
