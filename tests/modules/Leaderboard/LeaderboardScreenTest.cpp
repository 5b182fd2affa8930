/*
 * Opens the leaderboard screen over a fixed set of rivals and compares what its objects show with
 * the expected rows, pictures, pinned row and scroll hints. The rivals are stored before the boot,
 * the player's record is adjusted after it, and then the screen is opened, since the rows are read
 * from the finished object tree. Pictures are compared by sprite pointer against those the manager
 * holds. The later tests close the screen in two ways and move the scroll position to see the
 * hints follow.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "modules/Leaderboard/UIController/LeaderboardUI.h"
#include "tests/modules/Leaderboard/LeaderboardFixture.h"

namespace {

using grindleby::testing::LeaderboardFixture;
using Scarrow::LeaderboardItemData;

constexpr std::string_view kPath = "Ossel/LeaderboardUI";

// What a row shows, read from its labels and pictures.
struct ShownRow {
  std::string place, name, deaths, level;
  const engine::Sprite* badge = nullptr;  // null while hidden
  // Unlike the badge and the background, this is read whether or not the picture is visible.
  const engine::Sprite* tomb = nullptr;
  const engine::Sprite* background = nullptr;  // null while hidden
};

// Finds the row's children by name, so renaming one in the screen's template breaks the tests. A
// missing label reads as "<missing>", which matches no expected text; a missing picture reads as
// null, the same as a hidden one.
ShownRow Read(engine::GameObject* row) {
  ShownRow shown;
  auto label = [row](const char* child) {
    engine::Transform* found = row->transform()->Find(child);
    auto* text = found ? found->gameObject()->GetComponent<engine::Text>() : nullptr;
    return text ? text->text() : std::string("<missing>");
  };
  auto image = [row](const char* child) -> engine::Image* {
    engine::Transform* found = row->transform()->Find(child);
    return found ? found->gameObject()->GetComponent<engine::Image>() : nullptr;
  };
  shown.place = label("Rank");
  shown.name = label("Name");
  shown.deaths = label("Deaths");
  shown.level = label("Level");
  // The two pictures are hidden in different ways: the badge by switching off its object, the
  // background by disabling its Image component. Each check has to look at its own flag.
  if (engine::Image* badge = image("Badge"); badge && badge->gameObject()->activeSelf()) shown.badge = badge->sprite().get();
  if (engine::Image* tomb = image("Tomb")) shown.tomb = tomb->sprite().get();
  if (engine::Image* bg = image("BG"); bg && bg->enabled()) shown.background = bg->sprite().get();
  return shown;
}

class LeaderboardScreenTest : public LeaderboardFixture {
 protected:
  // Twenty stored rivals, one per level from 40 down to 21, ten deaths a level.
  void BootWithKnownRivals() {
    std::vector<LeaderboardItemData> rivals;
    // Deaths are stored as a negative number, so level 40 gets -400 and level 21 gets -210. Each
    // rank is stored as 0, so the places shown must come from the sorting.
    for (int level = 40; level >= 21; --level) rivals.push_back({0, "Rival " + std::to_string(level), -10 * level, level});
    Plenth::Common::SaveDataHelper::SetJSONData(Scarrow::PlayerPrefsVar::LEADERBOARD_BOT_DATA,
                                                LeaderboardItemData::ListToJson(rivals));
    Boot();
  }
  Ossel::LeaderboardUI* Open() {
    Manager()->ShowUI();
    // The frame after ShowUI lets queued work, such as the removal of old rows, run before a test
    // looks at the screen.
    game_.Step();
    return Manager()->OpenUI();
  }
  static std::vector<engine::GameObject*> Rows(Ossel::LeaderboardUI& ui) {
    std::vector<engine::GameObject*> rows;
    for (engine::Transform* child : ui.ScrollviewContent()->children()) {
      // A destroyed object can stay among the children until its removal is carried out. Without
      // this check a reopened list could count its old rows too.
      if (!child->gameObject()->IsDestroyQueued()) rows.push_back(child->gameObject());
    }
    return rows;
  }
};

TEST_F(LeaderboardScreenTest, ThePlayerStandsInItsPlaceAmongTheRivalsWithMedalsTombsAndItsOwnRow) {
  BootWithKnownRivals();
  // Ten rivals, levels 40 to 31, stand above level 30. Within that level -299 beats -300, so the
  // player takes place 11, Rival 30 moves to 12, and Rival 21 drops off the twenty rows.
  Record().CurrentLevel = 30;
  Record().NumberOfDeaths = -299;  // one death fewer than the rival at level 30
  Ossel::LeaderboardUI* ui = Open();
  ASSERT_NE(ui, nullptr);
  EXPECT_EQ(game_.Events("screen_shown").back()["path"], kPath);
  EXPECT_FALSE(ui->LeaderboardPlayer()->gameObject()->activeSelf()) << "no pinned row while in the list";
  EXPECT_EQ(ui->ScrollviewContent()->sizeDelta().y, Ossel::LeaderboardUI::CONTENT_HEIGHT);

  const Ossel::LeaderboardManager& pictures = *Manager();
  const engine::Sprite* gold = pictures.GoldRankSpr().get();
  const engine::Sprite* silver = pictures.SilverRankSpr().get();
  const engine::Sprite* bronze = pictures.BronzeRankSpr().get();
  const engine::Sprite* goldTomb = pictures.TombGoldSpr().get();
  const engine::Sprite* stone = pictures.TombStoneSpr().get();
  const engine::Sprite* mine = pictures.PlayerBGSpr().get();
  // A null picture here would equal the null of a hidden one, and the comparisons below would pass
  // without proving anything.
  ASSERT_TRUE(gold && silver && bronze && goldTomb && stone && mine);

  const std::vector<engine::GameObject*> rows = Rows(*ui);
  ASSERT_EQ(rows.size(), 20u);
  // No getter is used for the striped background, so the first row's own picture serves as the
  // sample for the others. It must exist and differ from the player's.
  const engine::Sprite* stripe = Read(rows[0]).background;
  ASSERT_NE(stripe, nullptr);
  EXPECT_NE(stripe, mine);
  struct Expected {
    int place;
    const char* name;
    const char* deaths;
    const char* level;
    const engine::Sprite* badge;
    const engine::Sprite* tomb;
    const engine::Sprite* background;
  };
  // Places 1 to 3 have medals, those up to 10 have the gold tomb, and later ones the stone. Odd
  // places carry the stripe and even ones none, except that place 11 shows the player's background
  // instead.
  const std::vector<Expected> table = {
      {1, "Rival 40", "-400", "40", gold, goldTomb, stripe},
      {2, "Rival 39", "-390", "39", silver, goldTomb, nullptr},
      {3, "Rival 38", "-380", "38", bronze, goldTomb, stripe},
      {4, "Rival 37", "-370", "37", nullptr, goldTomb, nullptr},
      {10, "Rival 31", "-310", "31", nullptr, goldTomb, nullptr},
      {11, "You", "-299", "30", nullptr, stone, mine},
      {12, "Rival 30", "-300", "30", nullptr, stone, nullptr},
      {13, "Rival 29", "-290", "29", nullptr, stone, stripe},
      {20, "Rival 22", "-220", "22", nullptr, stone, nullptr},
  };
  for (const Expected& e : table) {
    SCOPED_TRACE("place " + std::to_string(e.place));
    engine::GameObject* row = rows[e.place - 1];
    const ShownRow shown = Read(row);
    EXPECT_EQ(shown.place, std::to_string(e.place));
    EXPECT_EQ(shown.name, e.name);
    EXPECT_EQ(shown.deaths, e.deaths);
    EXPECT_EQ(shown.level, e.level);
    EXPECT_EQ(shown.badge, e.badge);
    EXPECT_EQ(shown.tomb, e.tomb);
    EXPECT_EQ(shown.background, e.background);
    auto* rect = dynamic_cast<engine::RectTransform*>(row->transform());
    ASSERT_NE(rect, nullptr);
    // Place 1 sits at 0 and each later row 100 units lower, so place 11 is at -1000.
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, -100.0f * static_cast<float>(e.place - 1)) << "rows stack from the top";
  }
}

TEST_F(LeaderboardScreenTest, OutsideTheListThePlayerIsPinnedBelowTwentyRivals) {
  BootWithKnownRivals();
  // The record is left as the fixture made it. The pinned row shows level 1, below the lowest
  // rival's 21, so the player cannot enter the list.
  Ossel::LeaderboardUI* ui = Open();
  ASSERT_NE(ui, nullptr);
  ASSERT_TRUE(ui->LeaderboardPlayer()->gameObject()->activeSelf());
  EXPECT_EQ(ui->ScrollviewContent()->sizeDelta().y, Ossel::LeaderboardUI::CONTENT_HEIGHT_WITH_PLAYER);
  const ShownRow pinned = Read(ui->LeaderboardPlayer()->gameObject());
  EXPECT_EQ(pinned.name, "You");
  EXPECT_EQ(pinned.place, std::to_string(Record().Rank));
  EXPECT_EQ(pinned.level, "1");
  EXPECT_EQ(pinned.deaths, "5");
  EXPECT_EQ(pinned.background, Manager()->PlayerBGSpr().get());
  EXPECT_EQ(pinned.tomb, Manager()->TombStoneSpr().get());
  EXPECT_EQ(pinned.badge, nullptr);

  const std::vector<engine::GameObject*> rows = Rows(*ui);
  ASSERT_EQ(rows.size(), 20u);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const ShownRow shown = Read(rows[i]);
    // Row 0 is Rival 40 and row 19 is Rival 21, so no rival has made room for the player.
    EXPECT_EQ(shown.name, "Rival " + std::to_string(40 - static_cast<int>(i)));
    EXPECT_NE(shown.background, Manager()->PlayerBGSpr().get());
  }
}

TEST_F(LeaderboardScreenTest, TheCloseButtonAndTheBackKeyCloseIt) {
  BootWithKnownRivals();
  struct Case {
    const char* how;
    bool useBackKey;
  };
  for (const Case c : {Case{"close button", false}, Case{"back key", true}}) {
    SCOPED_TRACE(c.how);
    // Events pile up over both cases, so the close is counted against the number before it.
    const std::size_t closedBefore = game_.Events("screen_closed").size();
    Ossel::LeaderboardUI* ui = Open();
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(Rows(*ui).size(), 20u) << "each opening shows its own twenty rows";
    // Opened again while open: the same screen, its rows replaced, not doubled.
    EXPECT_EQ(Open(), ui);
    EXPECT_EQ(Rows(*ui).size(), 20u);
    // The reference turns false once the screen is destroyed, where a plain pointer would be left
    // dangling.
    const engine::Ref<Ossel::LeaderboardUI> screen(ui);
    if (c.useBackKey) {
      game_.Tap(engine::Key::Escape);
      game_.Step(2);
    } else {
      ASSERT_TRUE(game_.TapUi("CloseButton"));
    }
    const std::vector<nlohmann::json> closed = game_.Events("screen_closed");
    ASSERT_EQ(closed.size(), closedBefore + 1);
    EXPECT_EQ(closed.back()["path"], kPath);
    EXPECT_EQ(Manager()->OpenUI(), nullptr);
    // The manager lets go of the screen at once, but the object itself needs another frame to go.
    game_.Step();
    EXPECT_FALSE(screen) << "the screen is destroyed, not kept";
  }
}

TEST_F(LeaderboardScreenTest, TheHintsShowWhichWayMoreRowsLie) {
  BootWithKnownRivals();
  Ossel::LeaderboardUI* ui = Open();
  ASSERT_NE(ui, nullptr);
  engine::Transform* upHint = ui->transform()->Find("Panel/UpHint");
  engine::Transform* downHint = ui->transform()->Find("Panel/DownHint");
  ASSERT_TRUE(upHint && downHint);
  engine::GameObject* up = upHint->gameObject();
  engine::GameObject* down = downHint->gameObject();
  // A freshly opened list stands at its top, so there is nothing above to hint at.
  EXPECT_FALSE(up->activeSelf());
  EXPECT_TRUE(down->activeSelf());
  struct Case {
    float position;
    bool up, down;
  };
  // Position 1 is the top and 0 the bottom. The ends have some slack: 0.04 already counts as the
  // bottom and 0.96 as the top, while 0.2 still shows both hints.
  for (const Case c : {Case{0.5f, true, true}, Case{0.0f, true, false}, Case{0.04f, true, false},
                       Case{0.2f, true, true}, Case{0.96f, false, true}, Case{1.0f, false, true}}) {
    SCOPED_TRACE(c.position);
    ui->ScrollRect()->SetVerticalNormalizedPosition(c.position);
    game_.Step();
    EXPECT_EQ(up->activeSelf(), c.up);
    EXPECT_EQ(down->activeSelf(), c.down);
  }
}

}  // namespace
