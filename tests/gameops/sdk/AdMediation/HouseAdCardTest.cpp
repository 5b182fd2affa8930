/*
 * Checks how house ad cards are read from JSON files in a resource folder. The first test writes
 * good and bad cards into a temporary resource root and expects the loader to keep the good one
 * and log each bad one once. The second loads the cards shipped with the game and checks that they
 * are complete enough to show. Both change the engine's resource root, which the fixture saves and
 * puts back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/log/Log.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "gameops/sdk/AdMediation/HouseAdCard.h"

namespace Plenth::GameOps::Sdk {
namespace {

class HouseAdCardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previousRoot_ = engine::Resources::Root();
    root_ = std::filesystem::temp_directory_path() /
            ("house-ad-cards-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "HouseAds");
    // LoadFolder is given "HouseAds" relative to the resource root, so the root must point here
    // before a card is loaded.
    engine::Resources::SetRoot(root_);
  }
  void TearDown() override {
    engine::Resources::SetRoot(previousRoot_);
    std::filesystem::remove_all(root_);
  }
  void Write(const std::string& name, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the file is complete before
    // anything loads it.
    std::ofstream(root_ / "HouseAds" / name) << text;
  }

  std::filesystem::path root_;
  std::filesystem::path previousRoot_;
};

TEST_F(HouseAdCardTest, BadCardsAreLeftOutWithOneLineEachAndTheGoodOnesKept) {
  struct Case {
    const char* file;
    const char* text;
    const char* reason;  // in the one log line
  };
  // A row breaks one thing, so its reason must turn up in exactly one log line and not be hidden
  // by another complaint.
  const Case bad[] = {
      {"A_NotJson.json", "{\"id\": \"a\", ", "A_NotJson.json at line"},
      {"B_NoId.json", R"({"formats": ["banner"]})", "\"id\" is missing"},
      {"C_BadFormat.json", R"({"id": "c", "formats": ["popup"]})", "unknown format \"\\\"popup\\\"\""},
      {"D_BadColour.json", R"({"id": "d", "formats": ["banner"], "background": "blue"})", "not a colour"},
      {"E_NotObject.json", R"(["banner"])", "not an object"},
      {"F_NegativeValue.json", R"({"id": "f", "formats": ["banner"], "value_usd": -1})", "value_usd"},
  };
  for (const Case& c : bad) Write(c.file, c.text);
  // The name sorts after the bad cards, so a loader that reads in name order and stops at a bad
  // card would miss it.
  Write("Z_Good.json", R"({"id": "good", "formats": ["banner", "rewarded_video"], "title": "T", "target": "skins",
                          "background": "#102030", "value_usd": 0.002})");
  // Not a .json file: it must be passed over without being counted as a card left out.
  Write("notes.txt", "not a card");

  engine::LogCapture log;
  const std::vector<HouseAdCard> cards = HouseAdCard::LoadFolder("HouseAds");
  ASSERT_EQ(cards.size(), 1u);
  EXPECT_EQ(cards[0].id, "good");
  EXPECT_TRUE(cards[0].Serves(AdFormat::Banner));
  EXPECT_FALSE(cards[0].Serves(AdFormat::Interstitial));
  EXPECT_DOUBLE_EQ(cards[0].valueUsd, 0.002);
  EXPECT_EQ(cards[0].background, engine::Color::FromBytes(0x10, 0x20, 0x30));
  // Six lines for six bad cards, so neither the good card nor notes.txt adds one.
  EXPECT_EQ(log.Count("[HouseAds] Card left out"), static_cast<int>(std::size(bad)));
  for (const Case& c : bad) EXPECT_EQ(log.Count(c.reason), 1) << c.file;

  log.Clear();
  // A missing folder is no error to the caller: the list is empty and one line says so.
  EXPECT_TRUE(HouseAdCard::LoadFolder("NoSuchFolder").empty());
  EXPECT_EQ(log.Count("[HouseAds] No house ad cards"), 1);
}

TEST_F(HouseAdCardTest, TheShippedCardsAllLoadAndCoverEveryFormat) {
  engine::Resources::SetRoot(GRINDLEBY_TEST_ASSET_DIR);
  engine::LogCapture log;
  const std::vector<HouseAdCard> cards = HouseAdCard::LoadFolder("HouseAds");
  // A line with this tag would mean a shipped card was left out or no cards were found.
  EXPECT_FALSE(log.Contains("[HouseAds]"));
  for (AdFormat format : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::RewardedVideo}) {
    // Also catches an empty list, which the loop over the cards below would let through.
    EXPECT_TRUE(std::any_of(cards.begin(), cards.end(), [&](const HouseAdCard& c) { return c.Serves(format); }))
        << AdFormatName(format);
  }
  for (const HouseAdCard& card : cards) {
    EXPECT_FALSE(card.title.empty()) << card.id;
    EXPECT_FALSE(card.target.empty()) << card.id;
    // The picture is optional, but one that is named has to load as a sprite.
    if (!card.picture.empty()) {
      EXPECT_NE(engine::Resources::Load<engine::Sprite>(card.picture), nullptr) << card.id;
    }
  }
}

}  // namespace
}  // namespace Plenth::GameOps::Sdk
