// The level select list built from story files in the real main scene, and its number helpers.
#include "modules/MenuSelectLevel/Manager/SelectLevelManager.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>
#include <vector>

#include "engine/resources/Template.h"
#include "engine/ui/Text.h"
#include "modules/Common/C.h"
#include "modules/MenuSelectLevel/UIController/SelectLevelItem.h"
#include "tests/harness/GameHarness.h"

namespace {

using Ossel::SelectLevelItem;
using Ossel::SelectLevelManager;

// Given to Setup() as the screen to show and expected again as the path in the screen_shown event.
constexpr const char* kScreen = "Ossel/SelectLevelUI";

// Holds the booted scene and the manager created in it. Tests that need their own story files
// write them before Boot(), then call Setup() and read the resulting list through Items().
class SelectLevelTest : public ::testing::Test {
 protected:
  // Boots the main scene with a level select manager of its own (the game's start composes none).
  void Boot() {
    ASSERT_TRUE(harness.BootMainWithoutMenus());
    // The manager is created from its template first; Instance() is read afterwards and must then
    // find it.
    engine::GameObject* object = engine::Instantiate(engine::Template::LoadResource("Ossel/SelectLevelManager"));
    ASSERT_NE(object, nullptr);
    manager = SelectLevelManager::Instance();
    ASSERT_NE(manager, nullptr);
  }
  std::vector<SelectLevelItem*> Items() const {
    std::vector<SelectLevelItem*> items;
    Ossel::SelectLevelUI* ui = manager->StoryLevelUI();
    // Without a screen the result is an empty list too, so a test that expects no entries has to
    // check the screen separately.
    if (ui == nullptr || ui->Content() == nullptr) return items;
    for (engine::Transform* child : ui->Content()->children()) {
      // Entries of an earlier Setup() can still be children while they wait to be destroyed;
      // counting them would mix the old story with the new one.
      if (child->gameObject()->IsDestroyQueued()) continue;
      if (auto* item = child->gameObject()->GetComponent<SelectLevelItem>()) items.push_back(item);
    }
    return items;
  }

  grindleby::testing::GameHarness harness;
  SelectLevelManager* manager = nullptr;
};

// Level 99 comes before any name and is dropped. HILLS opens a group with level 1, and the records
// with an empty name (2) and with no name at all (3) both continue it; PEAK then opens a second
// group with 4.
TEST_F(SelectLevelTest, EachNamedRecordStartsAnEntryWhosePlayReportsItsLevels) {
  // The record before the first name belongs to no group.
  harness.WriteAsset("Ossel/TestStory.json", R"([{"id": 0, "name": "", "level": 99},
      {"id": 1, "name": "HILLS", "level": 1}, {"id": 2, "name": "", "level": 2}, {"id": 3, "level": 3},
      {"id": 4, "name": "PEAK", "level": 4}])");
  Boot();
  std::vector<std::vector<int>> reported;
  manager->Setup(kScreen, "TestStory", [&reported](const std::vector<int>& levels) { reported.push_back(levels); });
  harness.Step();
  const std::vector<SelectLevelItem*> items = Items();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0]->TextName()->text(), "HILLS");
  EXPECT_EQ(items[1]->TextName()->text(), "PEAK");
  EXPECT_EQ(harness.Events("screen_shown"), (std::vector<nlohmann::json>{{{"path", kScreen}}}));
  EXPECT_EQ(manager->StoryLevelUI()->UILayer(), Ossel::C::CanvasLayer::Default);

  // The buttons are numbered from 1 in list order. Tapping the second one first shows that each
  // reports its own group, {4} and then {1, 2, 3}, independent of the order of taps.
  ASSERT_TRUE(harness.TapUi("PlayButton2"));
  ASSERT_TRUE(harness.TapUi("PlayButton1"));
  EXPECT_EQ(reported, (std::vector<std::vector<int>>{{4}, {1, 2, 3}}));

  // Set up again, the same screen lists the new story only.
  manager->Setup(kScreen, "QuestStory", [](const std::vector<int>&) {});
  harness.Step();
  EXPECT_EQ(Items().size(), 7u);
}

TEST_F(SelectLevelTest, TheGameStoryListsEveryLevelOnceInNamedGroups) {
  Boot();
  std::vector<int> all;
  std::set<std::string> names;
  for (const SelectLevelManager::Group& group : SelectLevelManager::GroupLevels(manager->LoadQuestStoryData("QuestStory"))) {
    EXPECT_TRUE(names.insert(group.name).second) << "a second group named " << group.name;
    // Levels are joined in group order, so the comparison with 1 to 41 fails on a gap, a repeat or
    // a level out of sequence.
    all.insert(all.end(), group.levels.begin(), group.levels.end());
  }
  std::vector<int> expected;
  for (int level = 1; level <= 41; ++level) expected.push_back(level);
  EXPECT_EQ(all, expected);
  EXPECT_GE(names.size(), 2u);
}

TEST_F(SelectLevelTest, AStoryThatDoesNotParseIsOneLineAndAnEmptyList) {
  struct Case {
    const char* story;
    const char* text;  // nullptr: no file at all
    const char* reason;
  };
  // Each story fails in a different way: absent, cut off, wrong top-level type, or a field of the
  // wrong type or range. 4294967296 is 2 to the power 32; cut to 32 bits it would silently become
  // 0, so it has to be rejected instead.
  const Case cases[] = {
      {"NoSuchStory", nullptr, "Cannot read the story Ossel/NoSuchStory"},
      {"BrokenStory", R"([{"id": 1, "name": "A", "level": 1},)", "Ossel/BrokenStory.json at line"},
      {"ObjectStory", R"({"questStoryDatas": []})", "not an array of records"},
      {"TextLevelStory", R"([{"id": 1, "name": "A", "level": "one"}])", "record 0: \"level\" is a string, not a 32-bit whole number"},
      {"HugeLevelStory", R"([{"id": 1, "name": "A", "level": 4294967296}])", "\"level\" is 4294967296, not a 32-bit whole number"},
      {"NumberNameStory", R"([{"id": 1, "name": 7, "level": 1}])", "record 0: \"name\" is 7, not text"},
  };
  for (const Case& c : cases) {
    if (c.text != nullptr) harness.WriteAsset("Ossel/" + std::string(c.story) + ".json", c.text);
  }
  Boot();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.story);
    // The log runs on through the cases, so each one measures its own increase, which must be
    // exactly one line.
    const int before = harness.Log().Count("[SelectLevel]");
    manager->Setup(kScreen, c.story, [](const std::vector<int>&) { ADD_FAILURE() << "nothing to play"; });
    harness.Step();
    EXPECT_EQ(harness.Log().Count("[SelectLevel]"), before + 1);
    EXPECT_TRUE(harness.Log().Contains(c.reason)) << harness.Log().Lines().back();
    EXPECT_TRUE(harness.Log().Contains("the level list stays empty"));
    // This must hold before the list is checked, because Items() is also empty when there is no
    // screen.
    ASSERT_NE(manager->StoryLevelUI(), nullptr) << "the screen still shows";
    EXPECT_TRUE(Items().empty());
  }
}

// Both helpers are static and work on plain text, so no scene is booted.
TEST(SelectLevelNumbers, ParseIntAndChangeStringNumber) {
  struct Case {
    const char* text;
    int number;
    int parsed;
    const char* changed;
  };
  // Text that is not entirely a 32-bit number parses as 0 and comes back unchanged: "9x" stays
  // "9x". Surrounding spaces and a single sign are accepted, so "+7" with -7 gives "0". The sum
  // may leave the 32-bit range: 2147483647 plus 1 gives "2147483648", while that same text as
  // input is already too large and is returned as it is.
  for (const Case& c : {Case{"9", 1, 9, "10"}, Case{"x9", 1, 0, "x9"}, Case{"9x", 1, 0, "9x"},
                        Case{"-3", 5, -3, "2"}, Case{"+7", -7, 7, "0"}, Case{" 12 ", 0, 12, "12"},
                        Case{"", 1, 0, ""}, Case{"1.5", 1, 0, "1.5"}, Case{"++1", 1, 0, "++1"},
                        Case{"2147483647", 1, 2147483647, "2147483648"},
                        Case{"-2147483648", -1, std::numeric_limits<int>::min(), "-2147483649"},
                        Case{"2147483648", 1, 0, "2147483648"}}) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(SelectLevelManager::ParseInt(c.text), c.parsed);
    EXPECT_EQ(SelectLevelManager::ChangeStringNumber(c.text, c.number), c.changed);
  }
}

}  // namespace
