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
#include "tests/game/Support/EventCapture.h"

namespace {

using Plenth::Common::EncryptionUtil;
using Scarrow::SaveDataManager;

class SaveDataManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("TZ", "UTC", 1);
    tzset();
    folder_ = std::filesystem::temp_directory_path() /
              ("grindleby-save-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    engine::PlayerPrefs::Open(folder_);
  }
  void TearDown() override {
    engine::PlayerPrefs::Close();
    std::filesystem::remove_all(folder_);
  }
  SaveDataManager* MakeManager() {
    return engine::GameObject::Create("SaveDataManager")->AddComponent<SaveDataManager>();
  }
  static std::string StoredJson() {
    auto text = EncryptionUtil::Decrypt(engine::PlayerPrefs::GetString("Scarrow_UserData"));
    return text.value_or("<undecodable>");
  }

  engine::ManualWallClock clock_{1798033509};  // 2026-12-23 13:45:09 UTC
  engine::Scene scene_;
  std::filesystem::path folder_;
};

TEST_F(SaveDataManagerTest, FirstRunRecordIsStoredExactly) {
  SaveDataManager* manager = MakeManager();
  manager->LoadUserData();
  const Scarrow::UserData& data = manager->GetUserData();
  EXPECT_EQ(data.CurrentLevel, 1);
  EXPECT_EQ(data.NumberOfDeaths, 5);
  EXPECT_TRUE(data.IsEnableControl);
  EXPECT_TRUE(data.OwnedSkinIDs.empty());
  manager->SaveUserData();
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
    engine::Scene restarted;
    auto* manager = engine::GameObject::Create("SaveDataManager")->AddComponent<SaveDataManager>();
    manager->LoadUserData();
    EXPECT_EQ(manager->GetUserData().CurrentLevel, 7);
    EXPECT_EQ(manager->GetUserData().OwnedSkinIDs, (std::vector<int>{0, 3}));
  }
  Plenth::Common::SaveDataHelper::Set("Scarrow_UserData", std::string_view(R"({"CurrentLevel":9,"Extra":1})"));
  SaveDataManager* manager = MakeManager();
  manager->LoadUserData();
  EXPECT_EQ(manager->GetUserData().CurrentLevel, 9);
  EXPECT_EQ(manager->GetUserData().NumberOfDeaths, 0);
  EXPECT_FALSE(manager->GetUserData().IsEnableControl);
}

TEST_F(SaveDataManagerTest, UndecodableRecordIsKeptAsideAndDefaultsUsed) {
  struct Case {
    const char* why;
    std::string stored;
  };
  const Case cases[] = {
      {"bad base64", "@@@"},
      {"wrong key", EncryptionUtil::EncryptWithKey(R"({"CurrentLevel":9})", std::string(32, 'k'))},
      {"not json", EncryptionUtil::Encrypt("not json at all")},
      {"wrong member type", EncryptionUtil::Encrypt(R"({"CurrentLevel":"nine"})")},
  };
  int n = 0;
  for (const Case& c : cases) {
    ++n;
    engine::PlayerPrefs::SetString("Scarrow_UserData", c.stored);
    engine::LogCapture log;
    SaveDataManager* manager = MakeManager();
    manager->LoadUserData();
    // A wrong key can pass the padding check; the record must still not be trusted.
    EXPECT_EQ(manager->GetUserData().CurrentLevel, 1) << c.why;
    EXPECT_EQ(log.Count("[SaveDataManager]"), 1) << c.why;
    EXPECT_EQ(engine::PlayerPrefs::GetString("Scarrow_UserData.unreadable-" + std::to_string(n)), c.stored) << c.why;
    engine::Destroy(manager->gameObject());
    scene_.Step();
  }
}

TEST_F(SaveDataManagerTest, RivalsRoundTripAndNullRecordGivesDefaults) {
  SaveDataManager* manager = MakeManager();
  EXPECT_TRUE(manager->LoadLeaderboardBotData().empty());
  manager->SaveLeaderboardBotData({{1, "Ada", -3, 4}, {2, "", 2, 1}});
  auto rivals = manager->LoadLeaderboardBotData();
  ASSERT_EQ(rivals.size(), 2u);
  EXPECT_EQ(rivals[0].Name, "Ada");
  EXPECT_EQ(rivals[0].NumberOfDeaths, -3);
  EXPECT_EQ(*EncryptionUtil::Decrypt(engine::PlayerPrefs::GetString("Scarrow_LeaderboardBotData")),
            R"([{"Rank":1,"Name":"Ada","NumberOfDeaths":-3,"CurrentLevel":4},{"Rank":2,"Name":null,"NumberOfDeaths":2,"CurrentLevel":1}])");

  Plenth::Common::SaveDataHelper::Set("Scarrow_UserData", std::string_view("null"));
  manager->LoadUserData();
  EXPECT_EQ(manager->GetUserData().NumberOfDeaths, 5);
}

TEST_F(SaveDataManagerTest, DatesLoseFractionsAndReadBackAsUtc) {
  using namespace std::chrono;
  const auto when = system_clock::time_point(seconds(1798033509) + milliseconds(750));
  Plenth::Common::SaveDataHelper::Set("When", when);
  EXPECT_EQ(engine::PlayerPrefs::GetString("When"), "1798033509");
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
  EXPECT_EQ(events.Named("save_written"), (std::vector<nlohmann::json>{nlohmann::json{{"key", "Scarrow_UserData"}},
                                          nlohmann::json{{"key", "Scarrow_LeaderboardBotData"}}}));
}

}  // namespace
