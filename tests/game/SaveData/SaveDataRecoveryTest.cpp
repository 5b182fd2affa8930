/*
 * Damages the stored save in many ways and checks what loading makes of it. A text that does not
 * decode is kept under a numbered key and the log names the reason; loading goes on with the
 * record of the previous save, found in prefs.json.bak, or with the defaults if none reads back.
 * Later tests save again to see that the last readable record is not pushed out of the backup.
 * Some call the SaveRecord decoders directly, to read that backup or to try the number ranges.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/log/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/PreferenceStore.h"
#include "framework/Common/Storage/EncryptionUtil.h"
#include "framework/Common/Storage/SaveDataHelper.h"
#include "game/SaveData/SaveRecord.h"
#include "tests/game/SaveData/SaveDataFixture.h"
#include "tests/game/Support/EventCapture.h"

namespace {

using Plenth::Common::EncryptionUtil;
using Scarrow::SaveDataManager;
using Scarrow::SaveRecord;
using SaveDataRecoveryTest = grindleby::testing::SaveDataFixture;

constexpr const char* kUserKey = "Scarrow_UserData";

// Each stored form that is not a player record: it is kept aside, the log says why, and with
// no earlier record the game starts from the defaults.
TEST_F(SaveDataRecoveryTest, ARecordThatIsNoneIsKeptAsideWithItsTrueReason) {
  struct Case {
    const char* name;
    std::optional<std::string> text;  // nothing: stored as the integer 5
    const char* reason;               // empty: more than one reason is right
  };
  // The short text is exactly 16 bytes, an IV with no cipher block behind it. Among the numbers,
  // -2147483649 is one below the lowest 32-bit value, and 4294967296 is 2^32, which would turn
  // into 0 if it were merely cut to 32 bits.
  const Case cases[] = {
      {"bad base64", "@@@", "is not Base64"},
      {"short", EncryptionUtil::Base64Encode("sixteen byte iv."), "is not an IV followed by whole cipher blocks"},
      // A wrong key passes the padding check about once in 250 tries; then it is not JSON.
      {"wrong key", EncryptionUtil::EncryptWithKey(R"({"CurrentLevel":9})", std::string(32, 'k')), ""},
      {"not json", EncryptionUtil::Encrypt("not json at all"), "decrypts but is not JSON"},
      {"wrong member type", EncryptionUtil::Encrypt(R"({"CurrentLevel":"nine"})"),
       "member \"CurrentLevel\" is not a 32-bit integer"},
      {"past int32", EncryptionUtil::Encrypt(R"({"CurrentLevel":3000000000})"),
       "member \"CurrentLevel\" is not a 32-bit integer"},
      {"below int32", EncryptionUtil::Encrypt(R"({"NumberOfDeaths":-2147483649})"),
       "member \"NumberOfDeaths\" is not a 32-bit integer"},
      {"skin past int32", EncryptionUtil::Encrypt(R"({"OwnedSkinIDs":[1,4294967296]})"),
       "member \"OwnedSkinIDs\" holds something other than 32-bit integers"},
      {"empty", std::string(), "is empty"},
      {"null", EncryptionUtil::Encrypt("null"), "holds null"},
      {"a list", EncryptionUtil::Encrypt("[1,2]"), "is not a JSON object"},
      {"a number", std::nullopt, "is stored as a number, not as text"},
  };
  // Texts kept aside stay in the store, so the numbers run on: the first case lands in
  // .unreadable-1, the twelfth in .unreadable-12.
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ++n;
    // The empty case does hold a value, an empty text, and takes this branch; only the number case
    // has none.
    if (c.text) {
      engine::PlayerPrefs::SetString(kUserKey, *c.text);
    } else {
      engine::PlayerPrefs::SetInt(kUserKey, 5);
    }
    engine::LogCapture log;
    SaveDataManager* manager = MakeManager();
    manager->LoadUserData();
    // The manager never saves in this loop, so no readable earlier record exists and each case
    // ends at the defaults.
    EXPECT_EQ(manager->GetUserData().CurrentLevel, 1);
    EXPECT_EQ(manager->GetUserData().NumberOfDeaths, 5);
    // One line must carry the reason, the new key and the outcome; the checks below print that
    // line.
    ASSERT_EQ(log.Count("[SaveDataManager]"), 1);
    const std::string asideKey = std::string(kUserKey) + ".unreadable-" + std::to_string(n);
    EXPECT_EQ(log.Count("kept it as \"" + asideKey + "\""), 1) << log.Lines()[0];
    EXPECT_EQ(log.Count("starting from the defaults"), 1) << log.Lines()[0];
    if (*c.reason) {
      EXPECT_EQ(log.Count(c.reason), 1) << log.Lines()[0];
      EXPECT_EQ(log.Count("does not decrypt"), 0) << log.Lines()[0];
    } else {
      // With the wrong key, chance decides whether the padding check or the JSON parser objects.
      // The sum accepts either message, but not both and not none.
      EXPECT_EQ(log.Count("does not decrypt under this build's key") + log.Count("decrypts but is not JSON"), 1)
          << log.Lines()[0];
    }
    if (c.text) {
      // The fallback differs from an empty text, so the empty case cannot pass when its key is
      // missing.
      EXPECT_EQ(engine::PlayerPrefs::GetString(asideKey, "<none>"), *c.text);
    } else {
      EXPECT_EQ(engine::PlayerPrefs::GetInt(asideKey, -1), 5);
    }
    // Removes this case's manager before the next one is made.
    engine::Destroy(manager->gameObject());
    scene_.Step();
  }
  // What was kept aside was saved, not only held in memory.
  Reopen();
  EXPECT_TRUE(engine::PlayerPrefs::HasKey(std::string(kUserKey) + ".unreadable-" + std::to_string(n)));
}

// The record of the last save does not decode, the one before does: that one is played on,
// and the save that follows keeps it in the backup.
TEST_F(SaveDataRecoveryTest, ARecordThatDoesNotDecodeIsTakenFromThePreviousSave) {
  SaveDataManager* manager = MakeManager();
  manager->LoadUserData();
  manager->GetUserData().CurrentLevel = 7;
  manager->SaveUserData();
  // Valid encryption around JSON that breaks off, so decrypting works and only parsing fails.
  // Saving it makes the good record with level 7 the one of the previous save.
  engine::PlayerPrefs::SetString(kUserKey, EncryptionUtil::Encrypt(R"({"CurrentLevel":)"));
  ASSERT_TRUE(engine::PlayerPrefs::Save());
  Reopen();

  engine::LogCapture log;
  manager->LoadUserData();
  EXPECT_EQ(manager->GetUserData().CurrentLevel, 7);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Count("\"Scarrow_UserData\" decrypts but is not JSON; using the one of the previous save; kept it as "
                      "\"Scarrow_UserData.unreadable-1\""),
            1)
      << log.Lines()[0];

  manager->GetUserData().CurrentLevel = 8;
  // Two saves in a row give the backup two chances to lose its readable record.
  manager->SaveUserData();
  manager->SaveUserData();
  Reopen();
  manager->LoadUserData();
  EXPECT_EQ(manager->GetUserData().CurrentLevel, 8);
  // PlayerPrefs reads the main file, so the backup is opened as a store of its own.
  engine::PreferenceStore backup(folder_ / "prefs.json.bak");
  EXPECT_TRUE(SaveRecord::DecodeUserData(backup.GetString(kUserKey)).record.has_value())
      << "the backup lost the last record that reads back";
}

// One flipped bit anywhere in the stored record text on disk: the previous save is used and
// stays in the backup, instead of the defaults replacing everything.
TEST_F(SaveDataRecoveryTest, AFlippedBitInTheStoredRecordCostsOneSaveAtMost) {
  SaveDataManager* manager = MakeManager();
  manager->LoadUserData();
  manager->GetUserData().CurrentLevel = 7;
  manager->SaveUserData();
  // After this second save the main file holds level 8 and the backup 7. Reading 7 later proves
  // that the backup was used, 8 would mean the damage went unnoticed, and 1 that the defaults took
  // over.
  manager->GetUserData().CurrentLevel = 8;
  manager->SaveUserData();
  engine::PlayerPrefs::Close();
  const std::string main = grindleby::testing::ReadWhole(folder_ / "prefs.json");
  const std::string backup = grindleby::testing::ReadWhole(folder_ / "prefs.json.bak");
  const std::string stored = engine::PreferenceStore(folder_ / "prefs.json").GetString(kUserKey);
  // The stored text has to appear in the file as it stands, because the loop turns an index into
  // the text into a file offset.
  const std::size_t start = main.find(stored);
  ASSERT_NE(start, std::string::npos);

  // Each pass logs its recovery, once per stored character. The loop uses EXPECT only, so a failed
  // check does not skip the line that turns the console on again.
  engine::Log::SetConsoleEnabled(false);
  for (std::size_t i = 0; i < stored.size(); ++i) {
    // Each pass starts from the same two files, without keys kept aside by the pass before.
    for (const auto& entry : std::filesystem::directory_iterator(folder_)) std::filesystem::remove_all(entry);
    std::string damaged = main;
    // The flipped bit runs from 0 to 6 and leaves the top bit alone, so the byte stays ASCII. At i
    // = 9 the mask is 1 << 2 = 4, which turns 'A' into 'E'. A flip can also produce a quote, such
    // as 'b' with bit 6 changed, and then the file's own JSON breaks as well.
    damaged[start + i] = static_cast<char>(damaged[start + i] ^ (1 << (i % 7)));
    grindleby::testing::WriteWhole(folder_ / "prefs.json", damaged);
    grindleby::testing::WriteWhole(folder_ / "prefs.json.bak", backup);
    engine::PlayerPrefs::Open(folder_);
    manager->LoadUserData();
    EXPECT_EQ(manager->GetUserData().CurrentLevel, 7) << "bit flipped at " << i;
    // The save after the recovery is the risky one: it must not put the damaged text in place of
    // the good backup.
    manager->SaveUserData();
    engine::PlayerPrefs::Close();
    engine::PreferenceStore kept(folder_ / "prefs.json.bak");
    auto record = SaveRecord::DecodeUserData(kept.GetString(kUserKey)).record;
    EXPECT_TRUE(record && record->CurrentLevel == 7) << "bit flipped at " << i;
  }
  engine::Log::SetConsoleEnabled(true);
}

TEST_F(SaveDataRecoveryTest, RivalsThatDoNotDecodeAreTakenFromThePreviousSaveAtStart) {
  SaveDataManager* manager = MakeManager();
  manager->LoadUserData();
  manager->SaveLeaderboardBotData({{1, "Ada", -3, 4}});
  // Goes over the list with Ada, which is left as the one of the previous save.
  Plenth::Common::SaveDataHelper::Set("Scarrow_LeaderboardBotData", std::string_view("null"));
  Reopen();

  engine::LogCapture log;
  manager->LoadUserData();
  // Loading the player record also checks the rivals, although the leaderboard was not asked for.
  EXPECT_EQ(log.Count("\"Scarrow_LeaderboardBotData\" holds null; using the one of the previous save"), 1);
  // Saves before the leaderboard opens no longer matter: the rivals were repaired at start.
  manager->SaveUserData();
  manager->SaveUserData();
  auto rivals = manager->LoadLeaderboardBotData();
  ASSERT_EQ(rivals.size(), 1u);
  EXPECT_EQ(rivals[0].Name, "Ada");
}

TEST_F(SaveDataRecoveryTest, RivalRowsOutsideInt32AreRefused) {
  // Rows are counted from 1 in the message. 1e3 equals 1000 but is refused, since it is not
  // written as an integer.
  const std::pair<const char*, const char*> cases[] = {
      {R"([{"Rank":2147483648}])", "row 1 member \"Rank\" is not a 32-bit integer"},
      {R"([{"Rank":1},{"NumberOfDeaths":-2147483649}])", "row 2 member \"NumberOfDeaths\" is not a 32-bit integer"},
      {R"([{"CurrentLevel":1e3}])", "row 1 member \"CurrentLevel\" is not a 32-bit integer"},
      {R"([{"Name":5}])", "row 1 member \"Name\" is not text"},
  };
  for (const auto& [json, reason] : cases) {
    auto decoded = SaveRecord::DecodeRivals(EncryptionUtil::Encrypt(json));
    EXPECT_FALSE(decoded.record) << json;
    EXPECT_EQ(decoded.problem, reason) << json;
  }
  auto edges = SaveRecord::DecodeRivals(
      EncryptionUtil::Encrypt(R"([{"Rank":2147483647,"NumberOfDeaths":-2147483648,"CurrentLevel":0}])"));
  ASSERT_TRUE(edges.record);
  EXPECT_EQ((*edges.record)[0].Rank, 2147483647);
  // Written as a subtraction because 2147483648 does not fit an int, so its negation would not be
  // an int constant.
  EXPECT_EQ((*edges.record)[0].NumberOfDeaths, -2147483647 - 1);
}

// A folder that cannot be written: the failure is reported and nothing claims to be kept.
TEST_F(SaveDataRecoveryTest, AFailedSaveIsReportedAndNothingClaimsToBeKept) {
  // Replaces the store opened by SetUp with one in a folder that does not exist. Values can still
  // be set and read in memory, but saves fail.
  engine::PlayerPrefs::Open(folder_ / "not-there");
  engine::PlayerPrefs::SetString(kUserKey, "@@@");
  grindleby::testing::EventCapture events;
  engine::LogCapture log;
  SaveDataManager* manager = MakeManager();
  manager->LoadUserData();
  EXPECT_EQ(log.Count("\"Scarrow_UserData\" is not Base64; no earlier one reads back either, starting from the "
                      "defaults; could not keep it aside yet, the save failed"),
            1);
  EXPECT_EQ(log.Count("kept it as"), 0);
  manager->SaveUserData();
  manager->SaveLeaderboardBotData({});
  EXPECT_TRUE(events.Named("save_written").empty());
  // Both writes must report failure in call order, and neither may also announce a success.
  EXPECT_EQ(events.Named("save_failed"), (std::vector<nlohmann::json>{nlohmann::json{{"key", "Scarrow_UserData"}},
                                          nlohmann::json{{"key", "Scarrow_LeaderboardBotData"}}}));
  EXPECT_EQ(log.Count("\"Scarrow_UserData\" was not saved"), 1);
}

}  // namespace
