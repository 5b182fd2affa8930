/*
 * Exercises the skin popup as a player would, by booting to the menu, tapping its skins button and
 * then tapping cards. A stored record or replacement assets are put in place before the boot,
 * because the managers take their starting state from them. After a tap the tests compare several
 * views of the same choice: the preview, the card tints, the menu behind the popup, the record in
 * memory and the saved one. A derived, parameterized fixture swaps in skin lists of other lengths
 * to check how the grid splits into rows.
 */
#include "modules/MenuPopupSkinSelection/Manager/SkinSelectionPopupUIManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "framework/Common/Storage/SaveDataHelper.h"
#include "game/GameConfigs/GameConfigs.h"
#include "game/Managers/EventManager.h"
#include "game/SaveData/SaveDataManager.h"
#include "game/Skin/SkinManager.h"
#include "modules/MenuHome/Manager/MainMenuManager.h"
#include "modules/MenuPopupSkinSelection/UIController/SkinPictureSize.h"
#include "modules/MenuPopupSkinSelection/UIController/SkinUI.h"
#include "tests/harness/GameHarness.h"
#include "tests/modules/MenuHome/MenuFlow.h"

namespace {

using Ossel::SkinSelectionPopupUI;
using Ossel::SkinSelectionPopupUIManager;
using Ossel::SkinUI;
using Scarrow::SkinManager;

// The shipped skins: 0 Duck (from the start), 1 Skeleton (10 deaths), 2 Thief (level 15),
// 3 Frog (30 deaths), 4 Penguin (level 30), 5 coming soon.
constexpr int kThief = 2;
constexpr int kSkeleton = 1;
// These ids also serve as positions in the manager's skin list, see Skin().
constexpr int kDuck = 0;

class SkinSelectionPopupTest : public grindleby::testing::MenuFlowTest {
 protected:
  // A player who owns the duck and the thief and plays as `using`.
  static void StoreRecord(int usingSkin) {
    // This writes the stored preference directly, so it belongs before BootToMenu(); a record
    // stored later would not be the one the booted game started from.
    Scarrow::UserData data = Scarrow::SaveDataManager::FirstRunUserData();
    data.OwnedSkinIDs = {kDuck, kThief};
    data.UsingSkinID = usingSkin;
    data.CurrentLevel = 15;
    Plenth::Common::SaveDataHelper::SetJSONData(Scarrow::PlayerPrefsVar::USER_DATA, data.ToJson());
  }

  // The menu's skins button.
  SkinSelectionPopupUI* Open() {
    // A null result means that the button could not be tapped or that no popup came up, so callers
    // assert on it before using the popup.
    if (!game_.TapUi("SkinsButton")) return nullptr;
    return SkinSelectionPopupUIManager::Instance()->Popup();
  }

  // Every card on screen, in grid order.
  std::vector<SkinUI*> Cards() const {
    std::vector<SkinUI*> cards;
    SkinSelectionPopupUI* popup = SkinSelectionPopupUIManager::Instance()->Popup();
    if (popup == nullptr) return cards;
    // The scroller's children are the rows and the cards hang one level below, so walking rows
    // first gives left to right, top to bottom.
    for (engine::Transform* row : popup->ScrollerTrans()->children()) {
      // A card without a SkinUI is kept as null instead of being dropped, so size checks still
      // count it and ExpectTints() reports it.
      for (engine::Transform* card : row->children()) cards.push_back(card->gameObject()->GetComponent<SkinUI>());
    }
    return cards;
  }

  SkinUI* Card(int id) const {
    for (SkinUI* card : Cards()) {
      if (card != nullptr && card->Skin() != nullptr && card->Skin()->ID() == id) return card;
    }
    return nullptr;
  }

  // The id is used as a list index, which holds while ids equal positions; the opening test checks
  // that. An id past the end makes at() throw.
  static std::shared_ptr<Scarrow::SkinSO> Skin(int id) { return SkinManager::Instance()->ListSkinSO().at(id); }
  static int UsingSkinID() { return Scarrow::SaveDataManager::Instance()->GetUserData().UsingSkinID; }

  // The card's tint is the highlight: chosen, owned or locked.
  static void ExpectTints(const std::vector<SkinUI*>& cards, int chosenId, const std::set<int>& owned) {
    for (SkinUI* card : cards) {
      // A fatal assertion leaves only this helper, not the test that called it.
      ASSERT_NE(card, nullptr);
      const int id = card->Skin()->ID();
      // Being chosen wins over being owned. With skeleton (1) chosen and 0 and 2 owned, card 1 has
      // the active colour although it is locked, 0 and 2 have the unlocked colour, and 3, 4 and 5
      // the locked one.
      const engine::Color expected =
          id == chosenId ? card->ActiveColor() : (owned.count(id) ? card->UnlockColor() : card->LockedColor());
      EXPECT_EQ(card->MaskImg()->color(), expected) << "card of skin " << id;
    }
  }

};

TEST_F(SkinSelectionPopupTest, OpeningPreviewsTheSkinInUseAnimatedAndHighlightsItsCard) {
  // The duck is unlocked as the menu opens: the menu shows its new-skin badge.
  Scarrow::UserData data = Scarrow::SaveDataManager::FirstRunUserData();
  // The duck is left out on purpose: it is unlocked during the boot, and that is what raises the
  // new-skin flag this test needs.
  data.OwnedSkinIDs = {kThief};
  data.UsingSkinID = kThief;
  data.CurrentLevel = 15;
  Plenth::Common::SaveDataHelper::SetJSONData(Scarrow::PlayerPrefsVar::USER_DATA, data.ToJson());
  BootToMenu();
  ASSERT_TRUE(SkinManager::Instance()->HasNewSkin());
  // Remembered before the popup opens, since opening it clears the flag and changes the badge.
  const auto newSkinBadge = Menu()->SkinNotiImg()->sprite();

  SkinSelectionPopupUI* popup = Open();
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(SkinManager::Instance()->HasNewSkin());
  // The menu's badge no longer says there is a new skin.
  EXPECT_NE(Menu()->SkinNotiImg()->sprite(), newSkinBadge);
  const auto thief = Skin(kThief);
  EXPECT_EQ(popup->NameTMP()->text(), thief->Name());
  EXPECT_TRUE(popup->NameTMP()->gameObject()->activeSelf());
  EXPECT_EQ(popup->DescriptionTMP()->text(), thief->Description());
  EXPECT_FALSE(popup->PanelLock()->activeSelf());
  EXPECT_EQ(popup->SkinPreviewImg()->color(), engine::Color::White());
  // The preview scales the picture by 3, the cards below by 2. The size comes from the walk sprite
  // here because an owned skin is shown animated; a locked one is measured by its still sprite.
  EXPECT_EQ(popup->SkinPreviewImg()->rectTransform()->sizeDelta(), Ossel::SkinPictureSize(thief->CharacterWalkSpr(), 3));
  ASSERT_TRUE(popup->SkinPreviewAnimator()->enabled());
  EXPECT_EQ(popup->SkinPreviewAnimator()->controller(), thief->Animator());

  // Animated: over two seconds the preview shows more than one frame, each one of the thief's.
  std::set<std::string> shown;
  // The set collapses repeated frames, so a size above 1 means that the picture really changed
  // during the 120 steps.
  for (int frame = 0; frame < 120; ++frame) {
    game_.Step();
    shown.insert(popup->SkinPreviewImg()->sprite()->ResourcePath());
  }
  EXPECT_GT(shown.size(), 1u);
  for (const std::string& sprite : shown) EXPECT_NE(sprite.find("Thief"), std::string::npos) << sprite;

  // Every skin has its card, in list order; owned ones in colour at twice their size, the
  // others black under a lock.
  const std::vector<SkinUI*> cards = Cards();
  ASSERT_EQ(cards.size(), SkinManager::Instance()->ListSkinSO().size());
  for (size_t i = 0; i < cards.size(); ++i) {
    ASSERT_NE(cards[i], nullptr);
    EXPECT_EQ(cards[i]->Skin()->ID(), static_cast<int>(i));
    // The duck counts as owned although the stored record lacked it, because the boot unlocked it.
    const bool owned = cards[i]->Skin()->ID() == kThief || cards[i]->Skin()->ID() == kDuck;
    EXPECT_EQ(cards[i]->CharacterImg()->color(), owned ? engine::Color::White() : engine::Color::Black()) << i;
    EXPECT_EQ(cards[i]->LockImg()->gameObject()->activeSelf(), !owned) << i;
    if (owned) {
      EXPECT_EQ(cards[i]->CharacterImg()->rectTransform()->sizeDelta(),
                Ossel::SkinPictureSize(cards[i]->Skin()->CharacterSpr(), 2));
    }
  }
  ExpectTints(cards, kThief, {kDuck, kThief});
}

TEST_F(SkinSelectionPopupTest, ALockedCardShowsTheSilhouetteAndHintAndChangesNothingSaved) {
  StoreRecord(kThief);
  BootToMenu();
  SkinSelectionPopupUI* popup = Open();
  ASSERT_NE(popup, nullptr);
  // Both baselines are taken after the popup is open, so saves made by the boot or the opening do
  // not count against the tap.
  const nlohmann::json savedBefore = game_.SavedRecord();
  const size_t savesBefore = game_.Events("save_written").size();

  // Card objects are found by name, the prefix followed by the skin's id, here SkinUI_1.
  ASSERT_TRUE(game_.TapUi("SkinUI_" + std::to_string(kSkeleton)));
  const auto skeleton = Skin(kSkeleton);
  EXPECT_EQ(popup->SkinPreviewImg()->sprite(), skeleton->CharacterSpr());
  EXPECT_EQ(popup->SkinPreviewImg()->color(), engine::Color::Black());
  EXPECT_EQ(popup->SkinPreviewImg()->rectTransform()->sizeDelta(), Ossel::SkinPictureSize(skeleton->CharacterSpr(), 3));
  EXPECT_TRUE(popup->PanelLock()->activeSelf());
  // The animator has to be off, otherwise it could replace the still sprite; the sixty steps
  // further down would reveal that.
  EXPECT_FALSE(popup->SkinPreviewAnimator()->enabled());
  EXPECT_FALSE(popup->NameTMP()->gameObject()->activeSelf());
  EXPECT_EQ(popup->DescriptionTMP()->text(), "Unlock at -10 deaths");
  ExpectTints(Cards(), kSkeleton, {kDuck, kThief});

  // The silhouette stays still.
  game_.Step(60);
  EXPECT_EQ(popup->SkinPreviewImg()->sprite(), skeleton->CharacterSpr());

  EXPECT_EQ(UsingSkinID(), kThief);
  EXPECT_EQ(Menu()->CharacterImg()->sprite(), Skin(kThief)->CharacterSpr());
  EXPECT_EQ(game_.SavedRecord(), savedBefore);
  // Counting the writes catches what comparing the records cannot: a needless save of identical
  // data.
  EXPECT_EQ(game_.Events("save_written").size(), savesBefore);
}

TEST_F(SkinSelectionPopupTest, AnOwnedCardBecomesTheSkinInUseAndIsSaved) {
  StoreRecord(kThief);
  BootToMenu();
  SkinSelectionPopupUI* popup = Open();
  ASSERT_NE(popup, nullptr);

  // Confirms that the menu starts on the thief, so the duck seen later is the result of the tap.
  ASSERT_EQ(Menu()->CharacterImg()->sprite(), Skin(kThief)->CharacterSpr());
  ASSERT_TRUE(game_.TapUi("SkinUI_" + std::to_string(kDuck)));
  EXPECT_EQ(UsingSkinID(), kDuck);
  // The fallback is -1 because the duck's id is 0: a missing field must not pass for the expected
  // value.
  EXPECT_EQ(game_.SavedRecord().value("UsingSkinID", -1), kDuck);
  EXPECT_EQ(SkinManager::Instance()->UsingSkin(), Skin(kDuck));
  // The menu behind the popup shows the new choice at once.
  EXPECT_EQ(Menu()->CharacterImg()->sprite(), Skin(kDuck)->CharacterSpr());
  EXPECT_EQ(popup->NameTMP()->text(), "Duck");
  EXPECT_EQ(popup->SkinPreviewAnimator()->controller(), Skin(kDuck)->Animator());
  EXPECT_FALSE(popup->PanelLock()->activeSelf());
  ExpectTints(Cards(), kDuck, {kDuck, kThief});
}

// Each opening builds a new popup; whatever the earlier ones subscribed is gone with them.
TEST_F(SkinSelectionPopupTest, OpeningAndClosingSeveralTimesThenChoosingGivesTheSameResult) {
  StoreRecord(kThief);
  BootToMenu();
  Scarrow::EventManager* events = Scarrow::EventManager::Instance();
  // Measured before the first opening, so it holds neither the cards' subscriptions nor the one
  // the popup's manager takes and keeps.
  const int listenersWhileClosed = events->ChooseSkin.Count();

  // -1 means not measured yet. Round 0 sets the baseline and the later rounds must match it; a
  // card that left its subscription behind would make the count grow from round to round.
  int listenersWhileOpen = -1;
  for (int round = 0; round < 3; ++round) {
    ASSERT_NE(Open(), nullptr) << round;
    const int listeners = events->ChooseSkin.Count();
    if (listenersWhileOpen < 0) listenersWhileOpen = listeners;
    EXPECT_EQ(listeners, listenersWhileOpen) << round;
    // Closed by its button, then by the back key, in turn.
    if (round % 2 == 0) {
      ASSERT_TRUE(game_.TapUi("Close")) << round;
    } else {
      game_.Tap(engine::Key::Escape);
      // After the key the close is checked one frame later, while the button's tap is checked
      // directly.
      game_.Step();
    }
    EXPECT_EQ(SkinSelectionPopupUIManager::Instance()->Popup(), nullptr) << round;
  }
  size_t popupsClosed = 0;
  for (const auto& event : game_.Events("screen_closed")) {
    // The comparison adds 1 for this popup's path and 0 for other screens, so three rounds must
    // end at 3 whatever else was closed.
    popupsClosed += event.value("path", "") == SkinSelectionPopupUIManager::UI_PATH;
  }
  EXPECT_EQ(popupsClosed, 3u);
  // The manager keeps its one subscription; the cards took theirs with them.
  EXPECT_EQ(events->ChooseSkin.Count(), listenersWhileClosed + 1);

  SkinSelectionPopupUI* popup = Open();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(Cards().size(), SkinManager::Instance()->ListSkinSO().size());
  const size_t savesBefore = game_.Events("save_written").size();
  ASSERT_TRUE(game_.TapUi("SkinUI_" + std::to_string(kDuck)));
  // Exactly one more save, on the fourth opening, shows that the choice is handled once and not
  // once per popup opened so far.
  EXPECT_EQ(game_.Events("save_written").size(), savesBefore + 1);
  EXPECT_EQ(game_.SavedRecord().value("UsingSkinID", -1), kDuck);
  EXPECT_EQ(popup->NameTMP()->text(), "Duck");
  ExpectTints(Cards(), kDuck, {kDuck, kThief});
}

// A skin count and the row lengths it must produce, from top to bottom; the lengths add up to the
// count.
struct GridCase {
  int skins;
  std::vector<int> cardsPerRow;
};

class SkinGridRowsTest : public SkinSelectionPopupTest, public ::testing::WithParamInterface<GridCase> {};

// Every skin gets a card: the last row holds what is left over.
TEST_P(SkinGridRowsTest, RowsOfFourHoldEverySkin) {
  const GridCase& grid = GetParam();
  std::string list;
  for (int id = 0; id < grid.skins; ++id) {
    // The generated skins differ only in id and share the duck's pictures, as this test looks at
    // layout and order. They are of the kind unlocked at the beginning, so no progress has to be
    // stored for them.
    game_.WriteAsset("Skins/Grid_" + std::to_string(id) + ".json",
                     R"({"type": "SkinUnlockAtBeginningSO", "fields": {"_id": )" + std::to_string(id) +
                         R"(, "_name": "Grid", "_animator": "Animations/Characters/Duck",
                         "_characterSpr": "Sprites/Characters/Duck#idle_0",
                         "_characterWalkSpr": "Sprites/Characters/Duck#walk_0"}})");
    // Builds the inside of a JSON array, with the separator before each entry but the first: for
    // two skins it is "Skins/Grid_0", "Skins/Grid_1".
    list += (id > 0 ? ", " : "") + std::string("\"Skins/Grid_") + std::to_string(id) + "\"";
  }
  // Replaces the manager's template with one that lists the generated skins. It must be written
  // before the boot that loads it; the size assertion after the boot proves that it was picked up.
  game_.WriteAsset("Ossel/SkinManager.json",
                   R"({"name": "SkinManager", "components": [{"type": "SkinManager", "fields": {"_listSkinSO": [)" + list +
                       "]}}]}");
  BootToMenu();
  ASSERT_EQ(static_cast<int>(SkinManager::Instance()->ListSkinSO().size()), grid.skins);
  // The row count is checked apart from the built grid: 5 skins need 2 rows, and 8 also need 2,
  // not 3.
  EXPECT_EQ(SkinSelectionPopupUIManager::RowCount(grid.skins), static_cast<int>(grid.cardsPerRow.size()));

  SkinSelectionPopupUI* popup = Open();
  ASSERT_NE(popup, nullptr);
  std::vector<int> cardsPerRow;
  std::vector<int> ids;
  // The expected y of the next row, running downwards from 0. With rows of height h they sit at 0,
  // -h and -2h; after three rows this is -3h, and its negation is the height the content must
  // have.
  float rowTop = 0.0f;
  for (engine::Transform* row : popup->ScrollerTrans()->children()) {
    auto* rect = dynamic_cast<engine::RectTransform*>(row);
    ASSERT_NE(rect, nullptr);
    // One row under the other from the top of the content.
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, rowTop);
    rowTop -= rect->sizeDelta().y;
    cardsPerRow.push_back(static_cast<int>(row->children().size()));
    for (engine::Transform* card : row->children()) ids.push_back(card->gameObject()->GetComponent<SkinUI>()->Skin()->ID());
  }
  EXPECT_EQ(cardsPerRow, grid.cardsPerRow);
  std::vector<int> expectedIds;
  for (int id = 0; id < grid.skins; ++id) expectedIds.push_back(id);
  // Equal lists mean that no skin is missing, doubled or out of order across the row breaks.
  EXPECT_EQ(ids, expectedIds);
  // The content is as tall as its rows, so the grid scrolls to the last one.
  EXPECT_FLOAT_EQ(popup->ScrollerTrans()->sizeDelta().y, -rowTop);
}

// The counts cover a single short row (3), rows that are exactly full (8), one card left over (5)
// and two full rows with a partial third (11).
INSTANTIATE_TEST_SUITE_P(Counts, SkinGridRowsTest,
                         ::testing::Values(GridCase{3, {3}}, GridCase{8, {4, 4}}, GridCase{5, {4, 1}},
                                           GridCase{11, {4, 4, 3}}));

}  // namespace
