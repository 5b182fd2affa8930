// The start-again question in the real main scene: yes puts the player on level 1 and saves,
// no (or the back key) changes nothing.
#include "modules/MenuPopupNotice2Options/Manager/MenuPopupNotice2OptionsManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "framework/Common/UI/UIManager.h"
#include "game/SaveData/SaveDataManager.h"
#include "modules/Common/C.h"
#include "tests/harness/GameHarness.h"

namespace {

using Scarrow::MenuPopupNotice2OptionsManager;
using Scarrow::MenuPopupNotice2OptionsUI;

// The record is given values in several fields and saved before the question is asked, so the
// comparison at the end covers the whole stored JSON and a reset that touched more than the level
// would fail.
TEST(MenuPopupNotice2Options, YesResetsOnlyTheLevelAndSavesNoChangesNothing) {
  struct Case {
    const char* answer;  // a button's name, or "Escape"
    int expectedLevel;
  };
  for (const Case& c : {Case{"ConfirmButton", 1}, Case{"CloseButton", 17}, Case{"Escape", 17}}) {
    SCOPED_TRACE(c.answer);
    // A new harness for each answer keeps the events and the saved record of one case out of the
    // next; the closing check expects exactly one event.
    grindleby::testing::GameHarness harness;
    ASSERT_TRUE(harness.BootMainWithoutMenus());
    Scarrow::SaveDataManager* save = Scarrow::SaveDataManager::Instance();
    ASSERT_NE(save, nullptr);
    Scarrow::UserData& record = save->GetUserData();
    record.Rank = 4;
    record.CurrentLevel = 17;
    record.NumberOfDeaths = -12;
    record.UsingSkinID = 3;
    record.OwnedSkinIDs = {1, 3};
    record.HasPassedALevel = true;
    save->SaveUserData();
    nlohmann::json before = harness.SavedRecord();
    ASSERT_EQ(before.value("CurrentLevel", 0), 17);

    MenuPopupNotice2OptionsManager* manager = MenuPopupNotice2OptionsManager::Instance();
    ASSERT_NE(manager, nullptr);
    manager->ShowUI();
    manager->Setup("START AGAIN?", "Go back to level 1?");
    // The Ref tests false once its object is destroyed, which is how the popup's end is observed
    // below without touching a dead object.
    engine::Ref<MenuPopupNotice2OptionsUI> popup = manager->PopupNoticeUI();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->UILayer(), Ossel::C::CanvasLayer::Mid);
    auto* title = harness.FindComponent<engine::Text>(
        "Main/UIRoot/GameRect/Mid/MenuPopupNotice2OptionsUI/Dimmer/Popup/Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), "START AGAIN?");
    harness.Step();
    if (std::string(c.answer) == "Escape") {
      harness.Tap(engine::Key::Escape);
      harness.Step();
    } else {
      ASSERT_TRUE(harness.TapUi(c.answer));
    }
    harness.Step();

    EXPECT_FALSE(popup) << "the popup is destroyed";
    EXPECT_TRUE(Plenth::Common::UI::UIManager::Instance()->CurrentSet(Ossel::C::CanvasLayer::Mid).empty());
    // record is a reference into the save manager, so it shows the level after the answer without
    // being fetched again: 17 becomes 1 for ConfirmButton and stays 17 for the other two.
    EXPECT_EQ(record.CurrentLevel, c.expectedLevel);
    nlohmann::json expected = before;
    expected["CurrentLevel"] = c.expectedLevel;
    EXPECT_EQ(harness.SavedRecord(), expected) << "only the level changes";
    EXPECT_EQ(harness.Events("screen_closed"),
              (std::vector<nlohmann::json>{{{"path", "Ossel/MenuPopupNotice2OptionsUI"}}}));
  }
}

}  // namespace
