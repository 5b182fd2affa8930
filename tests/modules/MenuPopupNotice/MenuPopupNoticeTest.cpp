// The one-button notice in the real main scene, closed by its button or the back key.
#include "modules/MenuPopupNotice/Manager/MenuPopupNoticeManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "framework/Common/UI/UIManager.h"
#include "modules/Common/C.h"
#include "tests/harness/GameHarness.h"

namespace {

using Scarrow::MenuPopupNoticeManager;
using Scarrow::MenuPopupNoticeUI;

// The double braces make an object with one key. Events are compared with it whole, so one
// carrying a further field would not match.
const nlohmann::json kNoticePath = {{"path", "Ossel/MenuPopupNoticeUI"}};

class MenuPopupNoticeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(harness.BootMainWithoutMenus());
    manager = MenuPopupNoticeManager::Instance();
    ASSERT_NE(manager, nullptr);
  }
  std::string Label(std::string_view name) const {
    // The full path holds the layer, Mid, as well as the popup's own tree, so a notice placed
    // under another layer is not found. The fallback text then shows up in the failed comparison
    // instead of a null being read.
    auto* text = harness.FindComponent<engine::Text>("Main/UIRoot/GameRect/Mid/MenuPopupNoticeUI/Dimmer/Popup/" +
                                                     std::string(name));
    return text ? text->text() : "<no label>";
  }
  // Closes the popup the way a player would.
  void Close(bool byBackKey) {
    if (byBackKey) {
      harness.Tap(engine::Key::Escape);
      harness.Step();
    } else {
      ASSERT_TRUE(harness.TapUi("CloseButton"));
    }
  }

  grindleby::testing::GameHarness harness;
  MenuPopupNoticeManager* manager = nullptr;
};

TEST_F(MenuPopupNoticeTest, ClosingReleasesThePopupAndRunsTheCallbackOnce) {
  struct Case {
    const char* name;
    bool setUp;
    bool withCallback;
    bool byBackKey;
    int expectedCalls;
  };
  // The cases share one booted app, so each must leave nothing behind for the next. The last
  // closes a popup that never got a Setup call, so there is no callback to run.
  for (const Case& c : {Case{"callback, close button", true, true, false, 1},
                        Case{"callback, back key", true, true, true, 1},
                        Case{"no callback, close button", true, false, false, 0},
                        Case{"never set up, back key", false, false, true, 0}}) {
    SCOPED_TRACE(c.name);
    int calls = 0;
    // Events pile up over the cases, so the one close expected is counted from here.
    const size_t closedBefore = harness.Events("screen_closed").size();
    manager->ShowUI();
    // A Ref rather than a plain pointer, because it tests false once its object is destroyed; the
    // check after the close relies on that.
    engine::Ref<MenuPopupNoticeUI> popup = manager->PopupNoticeUI();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->UILayer(), Ossel::C::CanvasLayer::Mid);
    if (c.setUp) {
      // The lambda is wrapped in std::function by hand because a capturing lambda and nullptr have
      // no common type for the conditional.
      manager->Setup("COMING SOON", "More levels are coming soon! Please try again later",
                     c.withCallback ? std::function<void()>([&calls] { ++calls; }) : nullptr);
      EXPECT_EQ(Label("Title"), "COMING SOON");
      EXPECT_EQ(Label("Message"), "More levels are coming soon! Please try again later");
    }
    harness.Step();
    Close(c.byBackKey);
    harness.Step();
    EXPECT_EQ(calls, c.expectedCalls);
    EXPECT_FALSE(popup) << "the popup is destroyed, not only hidden";
    EXPECT_EQ(manager->PopupNoticeUI(), nullptr);
    EXPECT_TRUE(Plenth::Common::UI::UIManager::Instance()->CurrentSet(Ossel::C::CanvasLayer::Mid).empty());
    const std::vector<nlohmann::json> closed = harness.Events("screen_closed");
    ASSERT_EQ(closed.size(), closedBefore + 1);
    EXPECT_EQ(closed.back(), kNoticePath);
    // Nothing is left to answer a second close.
    manager->OnCloseButtonClicked();
    EXPECT_EQ(calls, c.expectedCalls);
  }
}

TEST_F(MenuPopupNoticeTest, TheCallbackCanShowTheNextNotice) {
  manager->ShowUI();
  // The callback opens a notice while the first is still being closed. The checks below hold only
  // if that close does not take the new popup or its text with it.
  manager->Setup("NOTICE", "First", [this] {
    manager->ShowUI();
    manager->Setup("NOTICE", "Second", nullptr);
  });
  ASSERT_TRUE(harness.TapUi("CloseButton"));
  harness.Step();
  ASSERT_NE(manager->PopupNoticeUI(), nullptr);
  EXPECT_TRUE(manager->PopupNoticeUI()->gameObject()->activeInHierarchy());
  EXPECT_EQ(Label("Message"), "Second");
  ASSERT_TRUE(harness.TapUi("CloseButton"));
  harness.Step();
  EXPECT_EQ(manager->PopupNoticeUI(), nullptr);
  // Exactly two of each: both notices were shown and closed once.
  EXPECT_EQ(harness.Events("screen_shown"), (std::vector<nlohmann::json>{kNoticePath, kNoticePath}));
  EXPECT_EQ(harness.Events("screen_closed"), (std::vector<nlohmann::json>{kNoticePath, kNoticePath}));
}

// A notice that cannot be shown does not hold up what its close was to start.
TEST(MenuPopupNoticeBroken, WithoutItsTemplateTheCallbackRunsAtOnce) {
  // Has its own harness instead of the fixture, whose SetUp boots the app before a test could
  // replace the template.
  grindleby::testing::GameHarness harness;
  // The text stops inside the components array, so it is not valid JSON and no popup can be built
  // from it.
  harness.WriteAsset("Ossel/MenuPopupNoticeUI.json", R"({"name": "MenuPopupNoticeUI", "components": [)");
  ASSERT_TRUE(harness.BootMainWithoutMenus());
  MenuPopupNoticeManager* manager = MenuPopupNoticeManager::Instance();
  ASSERT_NE(manager, nullptr);
  int calls = 0;
  manager->ShowUI();
  EXPECT_EQ(manager->PopupNoticeUI(), nullptr);
  EXPECT_EQ(harness.Log().Count("Ossel/MenuPopupNoticeUI"), 1) << "one line names the template";
  manager->Setup("COMING SOON", "More levels are coming soon! Please try again later", [&calls] { ++calls; });
  EXPECT_EQ(calls, 1);
  // The callback already ran inside Setup, so a later close must not find it still stored: the
  // count stays 1.
  manager->OnCloseButtonClicked();
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(harness.Events("screen_shown").empty());
}

}  // namespace
