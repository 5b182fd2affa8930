/*
 * Tests a tab bar and a top bar, each loaded from JSON that the test writes as an asset before the
 * app boots. The tab bar tests share a fixture: SetUp opens the bar and finds its pages, a test
 * hands a page list to InitFloatingUI, and ExpectSelected reads the state back tab by tab. The top
 * bar test follows a tap through onClick to the event's listeners.
 */
#include "modules/MenuHome/UIController/DownContainerUI.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "modules/Common/AppManager.h"
#include "modules/MenuHome/UIController/TopUI.h"
#include "tests/harness/GameHarness.h"

namespace grindleby::testing {
namespace {

std::string ReadFixture(const std::string& relative) {
  std::ifstream in(std::string(GRINDLEBY_TEST_FIXTURE_DIR) + "/" + relative);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A tab bar of three tabs, each with an animated icon, a name and a page of its own.
class TabBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Both assets must be in place before the screen is opened by its path below. A failed ASSERT
    // in SetUp keeps the test body from running, so the tests use tabs_ and pages_ without null
    // checks.
    game_.WriteAsset("Animations/TabIcon.anim.json", ReadFixture("animations/TabIcon.anim.json"));
    game_.WriteAsset("TestScreens/TabBar.json", ReadFixture("screens/TabBar.json"));
    ASSERT_TRUE(game_.BootMain());
    tabs_ = Ossel::AppManager::ShowSafeOverlayUI<Ossel::DownContainerUI>("TestScreens/TabBar", false);
    ASSERT_NE(tabs_, nullptr);
    ASSERT_EQ(tabs_->FloatingButtons().size(), 3u);
    // Found while all are active: a page not selected is inactive, and Find skips it.
    for (int i = 0; i < 3; ++i) {
      pages_[i] = game_.FindComponent<Ossel::TopUI>("Page" + std::to_string(i));
      ASSERT_NE(pages_[i], nullptr);
    }
  }

  // For each tab: whether it reads as the selected one, and whether it reads as not selected.
  void ExpectSelected(int selected, const std::vector<Plenth::Common::UI::UIController*>& pages) {
    const auto& buttons = tabs_->FloatingButtons();
    for (size_t i = 0; i < buttons.size(); ++i) {
      SCOPED_TRACE("tab " + std::to_string(i));
      const bool on = static_cast<int>(i) == selected;
      EXPECT_EQ(buttons[i].IconAnimator->GetBool("Active"), on);
      EXPECT_EQ(buttons[i].IconSprite->sprite()->ResourcePath(),
                on ? "Sprites/UI/Buttons#round_primary" : "Sprites/UI/Buttons#round_neutral");
      EXPECT_EQ(buttons[i].TextName->activeSelf(), on);
      // Past the end of the given list the page is compared with itself, which always passes: with
      // two pages, tab 2 may hold any page, but the check below still wants it hidden while
      // unselected.
      ASSERT_EQ(buttons[i].UI.Get(), i < pages.size() ? pages[i] : buttons[i].UI.Get());
      if (buttons[i].UI) {
        EXPECT_EQ(buttons[i].UI->gameObject()->activeSelf(), on);
      }
    }
  }

  Plenth::Common::UI::UIController* Page(int i) const { return pages_[i]; }

  GameHarness game_;
  Ossel::DownContainerUI* tabs_ = nullptr;
  // Indexed by the number in the page's name, not by the tab showing it: the first test gives
  // Page(2) to tab 0.
  Plenth::Common::UI::UIController* pages_[3] = {};
};

TEST_F(TabBarTest, GivenPagesTheSecondTabIsSelectedAndEachTabSelectsOnlyItself) {
  // The pages in another order than authored, so the given list is what counts.
  const std::vector<Plenth::Common::UI::UIController*> pages = {Page(2), Page(0), Page(1)};
  tabs_->InitFloatingUI(pages);
  ExpectSelected(Ossel::DownContainerUI::FIRST_SELECTED, pages);
  // Tab 1 starts selected, so each tap here moves the selection, and the last leaves it on tab 1
  // for the animation checks.
  for (const int tab : {0, 2, 1}) {
    SCOPED_TRACE("tapped tab " + std::to_string(tab));
    ASSERT_TRUE(game_.TapUi("Tab" + std::to_string(tab)));
    ExpectSelected(tab, pages);
  }
  // The animation follows its bool.
  EXPECT_TRUE(tabs_->FloatingButtons()[1].IconAnimator->IsInState("Bounce"));
  EXPECT_TRUE(tabs_->FloatingButtons()[0].IconAnimator->IsInState("Idle"));
}

TEST_F(TabBarTest, FewerPagesThanTabsLeaveTheRestAsAuthoredAndExtraPagesAreIgnored) {
  const std::vector<Plenth::Common::UI::UIController*> two = {Page(1), Page(0)};
  tabs_->InitFloatingUI(two);
  // Checked apart because ExpectSelected does not compare pages beyond the list's two entries.
  EXPECT_EQ(tabs_->FloatingButtons()[2].UI.Get(), Page(2));
  ExpectSelected(1, two);

  // Page(0) was tab 1's visible page and now goes to tab 0, so this second call must also hide it.
  const std::vector<Plenth::Common::UI::UIController*> four = {Page(0), Page(1), Page(2), Page(0)};
  tabs_->InitFloatingUI(four);
  ExpectSelected(1, {Page(0), Page(1), Page(2)});
  // An index outside the tabs selects none.
  tabs_->PlayButton(3);
  ExpectSelected(-1, {Page(0), Page(1), Page(2)});
}

TEST(TopUITest, TheSettingsButtonRaisesItsEventForEachListener) {
  GameHarness game;
  // The ids tie the parts together: TextCoin refers to "coins", and onClick calls a method on
  // "root", which holds TopUI.
  game.WriteAsset("TestScreens/TopBar.json", R"({"name": "TopBar", "id": "root", "transform": {"type": "RectTransform"},
        "components": [{"type": "TopUI", "fields": {"TextCoin": {"ref": "coins"}}}, {"type": "GraphicRaycaster"}],
        "children": [
          {"name": "Coins", "id": "coins", "transform": {"type": "RectTransform"}, "components": [{"type": "Text"}]},
          {"name": "SettingsButton", "transform": {"type": "RectTransform", "fields": {"sizeDelta": [135, 135]}},
           "components": [{"type": "Image"}, {"type": "Button", "fields": {"onClick": [
             {"target": "root", "component": "TopUI", "method": "ClickButtonSetting"}]}}]}]})");
  ASSERT_TRUE(game.BootMain());
  auto* top = Ossel::AppManager::ShowSafeOverlayUI<Ossel::TopUI>("TestScreens/TopBar", false);
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->TextCoin.Get(), game.FindComponent<engine::Text>("Coins"));
  int first = 0;
  int second = 0;
  top->OnButtonSettingClick.Add([&] { ++first; });
  ASSERT_TRUE(game.TapUi("SettingsButton"));
  // Added between the taps, so it hears just the second: first ends at 2, second at 1.
  top->OnButtonSettingClick.Add([&] { ++second; });
  ASSERT_TRUE(game.TapUi("SettingsButton"));
  EXPECT_EQ(first, 2);
  EXPECT_EQ(second, 1);
}

}  // namespace
}  // namespace grindleby::testing
