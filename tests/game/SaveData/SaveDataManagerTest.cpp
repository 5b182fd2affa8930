/*
 * Checks what the save-data manager writes to the preference store and what it reads back. A
 * record goes out as JSON, is encrypted and lands under a key of its own; the tests look at the
 * decrypted text or load it again. Comparing the text fixes member order and formats too, so a
 * moved or renamed member fails here even where a round trip would pass.
 */
#include "game/SaveData/SaveDataManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/time/WallClock.h"
#include "framework/Common/Storage/EncryptionUtil.h"
#include "framework/Common/Storage/SaveDataHelper.h"
#include "tests/game/SaveData/SaveDataFixture.h"
#include "tests/game/Support/EventCapture.h"

namespace {

using Plenth::Common::EncryptionUtil;
using Scarrow::SaveDataManager;

using SaveDataManagerTest = grindleby::testing::SaveDataFixture;

TEST_F(SaveDataManagerTest, FirstRunRecordIsStoredExactly) {
  SaveDataManager* manager = MakeManager();
  manager->LoadUserData();
  const Scarrow::UserData& data = manager->GetUserData();
  EXPECT_EQ(data.CurrentLevel, 1);
  EXPECT_EQ(data.NumberOfDeaths, 5);
  EXPECT_TRUE(data.IsEnableControl);
  EXPECT_TRUE(data.OwnedSkinIDs.empty());
  manager->SaveUserData();
  // The date comes from the first-run record, made at the fixed clock: 13:45:09 turns into 1:45:09
  // PM, with the month first.
  EXPECT_EQ(StoredJson(),
            R"({"Rank":0,"CurrentLevel":1,"NumberOfDeaths":5,"UsingSkinID":0,"OwnedSkinIDs":[],)"
            R"("IsEnableControl":true,"HasPassedALevel":false,"LastOpenedGameDate":"12/23/2026 1:45:09 PM"})");
}

TEST_F(SaveDataManagerTest, SavingTwiceGivesTwoTextsOfOneRecord) {
  SaveDataManager* manager = MakeManager();
  manager->LoadUserData();
  manager->SaveUserData();
  const std::string first = engine::PlayerPrefs::GetString("Scarrow_UserData");
  manager->SaveUserData();
  const std::string second = engine::PlayerPrefs::GetString("Scarrow_UserData");
  // Encrypting the same record again gives another text, so two saves can only be compared after
  // decrypting.
  EXPECT_NE(first, second);
  EXPECT_EQ(EncryptionUtil::Decrypt(first), EncryptionUtil::Decrypt(second));
}

TEST_F(SaveDataManagerTest, ProgressSurvivesARestartAndMissingFieldsAreZero) {
  {
    SaveDataManager* manager = MakeManager();
    manager->LoadUserData();
    manager->GetUserData().CurrentLevel = 7;
    manager->GetUserData().OwnedSkinIDs = {0, 3};
    manager->SaveUserData();
  }
  engine::PlayerPrefs::Close();
  engine::PlayerPrefs::Open(folder_);
  {
    // The first manager still lives in scene_, so the restarted game gets a scene of its own for
    // this block.
    engine::Scene restarted;
    engine::Scene::CurrentScope current(restarted);
    auto* manager = engine::GameObject::Create("SaveDataManager")->AddComponent<SaveDataManager>();
    manager->LoadUserData();
    EXPECT_EQ(manager->GetUserData().CurrentLevel, 7);
    EXPECT_EQ(manager->GetUserData().OwnedSkinIDs, (std::vector<int>{0, 3}));
  }
  // Unknown members such as Extra are ignored. Absent ones become 0 or false, not the first-run
  // values 5 and true.
  Plenth::Common::SaveDataHelper::Set("Scarrow_UserData", std::string_view(R"({"CurrentLevel":9,"Extra":1})"));
  SaveDataManager* manager = MakeManager();
  manager->LoadUserData();
  EXPECT_EQ(manager->GetUserData().CurrentLevel, 9);
  EXPECT_EQ(manager->GetUserData().NumberOfDeaths, 0);
  EXPECT_FALSE(manager->GetUserData().IsEnableControl);
}

TEST_F(SaveDataManagerTest, RivalsRoundTrip) {
  SaveDataManager* manager = MakeManager();
  EXPECT_TRUE(manager->LoadLeaderboardBotData().empty());
  manager->SaveLeaderboardBotData({{1, "Ada", -3, 4}, {2, "", 2, 1}});
  auto rivals = manager->LoadLeaderboardBotData();
  // ASSERT stops the test here, because the next lines index into the list.
  ASSERT_EQ(rivals.size(), 2u);
  EXPECT_EQ(rivals[0].Name, "Ada");
  EXPECT_EQ(rivals[0].NumberOfDeaths, -3);
  EXPECT_EQ(*EncryptionUtil::Decrypt(engine::PlayerPrefs::GetString("Scarrow_LeaderboardBotData")),
            R"([{"Rank":1,"Name":"Ada","NumberOfDeaths":-3,"CurrentLevel":4},{"Rank":2,"Name":null,"NumberOfDeaths":2,"CurrentLevel":1}])");
}

// No text is written as null in both records, as a general serialiser writes a missing string.
TEST_F(SaveDataManagerTest, AMissingDateIsWrittenAsNullLikeAMissingName) {
  Plenth::Common::SaveDataHelper::Set("Scarrow_UserData", std::string_view(R"({"CurrentLevel":4})"));
  SaveDataManager* manager = MakeManager();
  manager->LoadUserData();
  EXPECT_EQ(manager->GetUserData().LastOpenedGameDate, "");
  // Saving does not stamp the present time on the record; an empty date stays empty.
  manager->SaveUserData();
  EXPECT_EQ(StoredJson(), R"({"Rank":0,"CurrentLevel":4,"NumberOfDeaths":0,"UsingSkinID":0,"OwnedSkinIDs":[],)"
                          R"("IsEnableControl":false,"HasPassedALevel":false,"LastOpenedGameDate":null})");
  Reopen();
  manager->LoadUserData();
  EXPECT_EQ(manager->GetUserData().CurrentLevel, 4);
  EXPECT_EQ(manager->GetUserData().LastOpenedGameDate, "");
}

TEST_F(SaveDataManagerTest, DatesLoseFractionsAndReadBackAsUtc) {
  using namespace std::chrono;
  const auto when = system_clock::time_point(seconds(1798033509) + milliseconds(750));
  Plenth::Common::SaveDataHelper::Set("When", when);
  // The 750 ms are cut off, not rounded up to the next second.
  EXPECT_EQ(engine::PlayerPrefs::GetString("When"), "1798033509");
  // The fallback is the start of the epoch, so a value that could not be read cannot pass for the
  // expected one.
  EXPECT_EQ(Plenth::Common::SaveDataHelper::Get("When", system_clock::time_point{}),
            system_clock::time_point(seconds(1798033509)));
}

// A record not yet loaded is not written, so it announces nothing.
TEST_F(SaveDataManagerTest, EachWriteAnnouncesItsKey) {
  grindleby::testing::EventCapture events;
  SaveDataManager* manager = MakeManager();
  manager->SaveUserData();
  manager->LoadUserData();
  manager->SaveUserData();
  manager->SaveLeaderboardBotData({});
  // Three save calls give two events: the first call came before the load and wrote nothing.
  // Comparing the whole list also checks the order and that loading announced nothing.
  EXPECT_EQ(events.Named("save_written"), (std::vector<nlohmann::json>{nlohmann::json{{"key", "Scarrow_UserData"}},
                                          nlohmann::json{{"key", "Scarrow_LeaderboardBotData"}}}));
}

}  // namespace
