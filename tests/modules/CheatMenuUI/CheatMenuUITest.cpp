/*
 * Runs the cheat menu inside a live play session and checks what its switches and level field do
 * to the game. Input goes in as key presses and taps on named UI objects, and results are read
 * back from singletons, static switches, events and the log. The menu is reached through its
 * singleton, so a test has to call StartPlay before OpenWithF1 or any lookup. Two parameterised
 * fixtures build on the base one, running the same steps over a table of toggles and a table of
 * level texts.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/Common/CheatSwitches.h"
#include "game/Managers/CharacterManager.h"
#include "game/Managers/EventManager.h"
#include "modules/CheatMenuUI/CheatMenuUI.h"
#include "modules/CheatMenuUI/LogConsole.h"
#include "tests/modules/MenuGameplay/PlayScreens.h"

namespace grindleby::testing {
namespace {

using Scarrow::CheatMenuUI;
using Scarrow::CheatSwitches;

class CheatMenuUITest : public PlayScreensTest {
 protected:
  // Dereferences the singleton unchecked, so it may be used only after StartPlay.
  static CheatMenuUI& Menu() { return *CheatMenuUI::Instance(); }
  // A part of the menu by its path below the menu, shown or not.
  static engine::GameObject* Object(std::string_view path) {
    // An unknown path gives null instead of a crash, so a test can assert on it.
    engine::Transform* found = Menu().transform()->Find(path);
    return found != nullptr ? found->gameObject() : nullptr;
  }
  // F1 opens the menu, as a developer does.
  void OpenWithF1() {
    // The step gives the menu a frame to react to the key. A failed ASSERT leaves only this
    // helper, and the calling test carries on.
    game_.Tap(engine::Key::F1);
    game_.Step();
    ASSERT_TRUE(Menu().gameObject()->activeInHierarchy());
  }
};

TEST_F(CheatMenuUITest, HiddenAtStartWithItsAuthoredSwitchesReadAndF1OpensAndClosesIt) {
  StartPlay();
  ASSERT_NE(CheatMenuUI::Instance(), nullptr);
  EXPECT_FALSE(Menu().gameObject()->activeSelf());
  ASSERT_NE(Object("CheatPanel"), nullptr);
  ASSERT_NE(Object("LogConsole"), nullptr);
  // activeSelf reads an object's own flag, so these parts are off themselves and not just hidden
  // by the inactive menu above them.
  EXPECT_FALSE(Object("CheatPanel")->activeSelf());
  EXPECT_FALSE(Object("LogConsole")->activeSelf());
  EXPECT_TRUE(Menu().IsAdOn());
  EXPECT_FALSE(Menu().IsShowTraps());
  EXPECT_TRUE(CheatSwitches::IsAdOn);
  EXPECT_FALSE(CheatSwitches::IsShowTraps);

  // Opening must also turn the panel on, since its own flag was false a moment ago.
  OpenWithF1();
  EXPECT_TRUE(Object("CheatPanel")->activeInHierarchy());
  ASSERT_TRUE(game_.TapUi("CheatToggle"));  // the panel's own switch folds it away
  EXPECT_FALSE(Object("CheatPanel")->activeSelf());
  ASSERT_TRUE(game_.TapUi("CheatToggle"));
  EXPECT_TRUE(Object("CheatPanel")->activeSelf());
  game_.Tap(engine::Key::F1);
  game_.Step();
  EXPECT_FALSE(Menu().gameObject()->activeSelf());
}

// Each switch, tapped on and off again: what it changes in the game and the events it raises.
struct SwitchCase {
  // Serves as the object to find, the target to tap and the test's name suffix, so it must be
  // unique and hold only letters, digits or underscores.
  const char* toggle;
  std::function<bool()> effect;  // the game's state the switch drives
};

class CheatMenuSwitches : public CheatMenuUITest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(CheatMenuSwitches, DriveTheGame) {
  const SwitchCase& c = GetParam();
  StartPlay();
  OpenWithF1();
  const engine::Toggle* toggle = game_.FindComponent<engine::Toggle>(c.toggle);
  ASSERT_NE(toggle, nullptr);
  // Read, not assumed, because the ad switch starts on and the trap switch starts off. Starting
  // from on, the effect must run true, false, true over the two taps; starting from off, false,
  // true, false.
  const bool before = toggle->isOn();
  EXPECT_EQ(c.effect(), before);
  // The knob sits right of the track's middle while on, left while off.
  auto knobEnd = [&] {
    // A missing knob, or one without a RectTransform, gives 0, which equals neither 1 nor -1, so
    // the comparisons fail cleanly. An x of exactly 0 counts as left.
    const auto* knob = dynamic_cast<const engine::RectTransform*>(toggle->transform()->Find("Knob"));
    return knob == nullptr ? 0.0f : knob->anchoredPosition().x > 0 ? 1.0f : -1.0f;
  };
  EXPECT_EQ(knobEnd(), before ? 1.0f : -1.0f);
  ASSERT_TRUE(game_.TapUi(c.toggle));
  EXPECT_NE(toggle->isOn(), before);
  EXPECT_EQ(c.effect(), !before);
  EXPECT_EQ(knobEnd(), before ? -1.0f : 1.0f);
  ASSERT_TRUE(game_.TapUi(c.toggle));
  EXPECT_EQ(c.effect(), before);
}

// The effects are lambdas because the table is built before the managers exist; each call looks
// the singletons up afresh. The ad and trap cases count as on only when the static switch and the
// menu agree. Skins count as unlocked once more than one is owned.
INSTANTIATE_TEST_SUITE_P(
    Switches, CheatMenuSwitches,
    ::testing::Values(
        SwitchCase{"AdToggle", [] { return CheatSwitches::IsAdOn && CheatMenuUI::Instance()->IsAdOn(); }},
        SwitchCase{"GodModeToggle", [] { return Scarrow::CharacterManager::Instance()->IsGodMode(); }},
        SwitchCase{"ShowTrapsToggle", [] { return CheatSwitches::IsShowTraps && CheatMenuUI::Instance()->IsShowTraps(); }},
        SwitchCase{"UnlockAllSkinsToggle",
                   [] { return Scarrow::SaveDataManager::Instance()->GetUserData().OwnedSkinIDs.size() > 1; }},
        SwitchCase{"DebugConsoleToggle", [] { return CheatMenuUI::Instance() != nullptr &&
                                                     CheatMenuUI::Instance()->gameObject()->GetComponentInChildren<
                                                         Scarrow::LogConsole>(false) != nullptr; }}),
    [](const ::testing::TestParamInfo<SwitchCase>& info) { return std::string(info.param.toggle); });

TEST_F(CheatMenuUITest, SwitchesRaiseTheirEventsAndGodModeKeepsTheCharacterAlive) {
  StartPlay();
  OpenWithF1();
  Scarrow::EventManager& events = *Scarrow::EventManager::Instance();
  // The listeners count into these locals by reference and are added after the menu opens, so only
  // the taps below are counted.
  int banners = 0, hiddenBanners = 0, traps = 0, levelPanels = 0;
  events.ShowBannerAd.Add([&] { ++banners; });
  events.HideBannerAd.Add([&] { ++hiddenBanners; });
  events.ShowTraps.Add([&] { ++traps; });
  events.UseLevelPanel.Add([&] { ++levelPanels; });
  // Ads start on, so the first tap raises the hide event and the second the show event, one of
  // each.
  ASSERT_TRUE(game_.TapUi("AdToggle"));
  ASSERT_TRUE(game_.TapUi("AdToggle"));
  ASSERT_TRUE(game_.TapUi("ShowTrapsToggle"));
  ASSERT_TRUE(game_.TapUi("LevelPlayPanelButton"));
  EXPECT_EQ(hiddenBanners, 1);
  EXPECT_EQ(banners, 1);
  EXPECT_EQ(traps, 1);
  EXPECT_EQ(levelPanels, 1);

  // God mode goes on before the run starts, and Right is pressed without a release, so the whole
  // 240-step run is covered.
  ASSERT_TRUE(game_.TapUi("GodModeToggle"));
  game_.Press(engine::Key::Right);
  game_.Step(240);
  EXPECT_TRUE(game_.Events("death").empty());
}

struct LevelInputCase {
  const char* text;
  bool valid;
};

class CheatMenuLevelJump : public CheatMenuUITest, public ::testing::WithParamInterface<LevelInputCase> {};

TEST_P(CheatMenuLevelJump, GoesToANumberAndRefusesAnythingElse) {
  const LevelInputCase c = GetParam();
  StartPlay();
  OpenWithF1();
  game_.FindComponent<engine::InputField>("LevelInputField")->SetText(c.text);
  ASSERT_TRUE(game_.TapUi("ChangeLevelButton"));
  // Gives a level change time to finish, and gives a refused input the same time to prove that
  // nothing follows.
  game_.Step(90);
  EXPECT_EQ(game_.Log().Count("Invalid level input."), c.valid ? 0 : 1);
  if (c.valid) {
    // A jump from level 1 to 2 must show in three places: a single event, the user record and the
    // label on screen.
    ASSERT_EQ(game_.Events("level_changed").size(), 1u);
    EXPECT_EQ(Record().CurrentLevel, 2);
    EXPECT_EQ(game_.FindComponent<engine::Text>("LevelText")->text(), "LEVEL 2");
  } else {
    EXPECT_TRUE(game_.Events("level_changed").empty());
    EXPECT_EQ(Record().CurrentLevel, 1);
  }
}

// The whole text has to be a number: a trailing letter, a leading space or a decimal point is
// refused, and so is 99999999999, which is above 2147483647, the largest 32-bit int.
INSTANTIATE_TEST_SUITE_P(Inputs, CheatMenuLevelJump,
                         ::testing::Values(LevelInputCase{"2", true}, LevelInputCase{"", false},
                                           LevelInputCase{"two", false}, LevelInputCase{"2x", false},
                                           LevelInputCase{" 2", false}, LevelInputCase{"2.5", false},
                                           LevelInputCase{"99999999999", false}),
                         [](const ::testing::TestParamInfo<LevelInputCase>& info) {
                           // Names come from the index, giving Valid0 and Invalid1 to Invalid6,
                           // because the texts may be empty or hold spaces and dots, which test
                           // names can't.
                           return std::string(info.param.valid ? "Valid" : "Invalid") + std::to_string(info.index);
                         });

TEST_F(CheatMenuUITest, TheLogConsoleShowsTheLatestLines) {
  StartPlay();
  OpenWithF1();
  ASSERT_TRUE(game_.TapUi("DebugConsoleToggle"));
  ASSERT_TRUE(Object("LogConsole")->activeInHierarchy());
  for (int i = 0; i < 20; ++i) engine::Log::Info("console line " + std::to_string(i));
  // Has to be longer than MAX_LINE_LENGTH, or the checks below would not prove that long lines are
  // cut.
  engine::Log::Warning(std::string(200, 'w'));
  game_.Step();
  const std::string shown = game_.FindComponent<engine::Text>("Lines")->text();
  EXPECT_NE(shown.find("console line 19"), std::string::npos);
  EXPECT_EQ(shown.find("console line 5\n"), std::string::npos) << "older lines scroll away";
  // The limit applies to the message alone: the level name and a space come first, then exactly
  // MAX_LINE_LENGTH letters, and the next search rules out one more.
  EXPECT_NE(shown.find(std::string(engine::Log::LevelName(engine::LogLevel::Warning)) + " " +
                       std::string(Scarrow::LogConsole::MAX_LINE_LENGTH, 'w')),
            std::string::npos);
  EXPECT_EQ(shown.find(std::string(Scarrow::LogConsole::MAX_LINE_LENGTH + 1, 'w')), std::string::npos);
  ASSERT_TRUE(game_.TapUi("DebugConsoleToggle"));
  EXPECT_FALSE(Object("LogConsole")->activeSelf());
}

}  // namespace
}  // namespace grindleby::testing
