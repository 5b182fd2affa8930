/*
 * Loads the player record and the leaderboard rivals from the preference store and writes them
 * back as JSON. Loading passes a decoding check to the store, which can fall back to its backup
 * generation; a refused value is logged, and the caller gets either a decoded record or nothing.
 * The player record then stays in memory, where other code edits it directly, and reaches the
 * store only through SaveUserData. That save does nothing until LoadUserData has run.
 */
#include "game/SaveData/SaveDataManager.h"

#include <string>

#include "engine/diagnostics/EventStream.h"
#include "engine/log/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/time/WallClock.h"
#include "framework/Common/Storage/SaveDataHelper.h"
#include "framework/Common/Utils/CultureDateTime.h"
#include "game/GameConfigs/GameConfigs.h"
#include "game/SaveData/SaveRecord.h"

namespace Scarrow {
namespace {

constexpr std::string_view kTag = "[SaveDataManager]";

using Repair = engine::PreferenceStore::ValueRepair;

// One line on a stored record that was refused, saying only what really happened.
void ReportRepair(std::string_view key, const Repair& repair, bool saved) {
  // The reason continues the sentence begun by the key, so it has to start with a verb, as "is
  // stored as a number, not as text" does.
  std::string line = std::string(kTag) + " The stored \"" + std::string(key) + "\" " + repair.reason;
  line += repair.outcome == Repair::Outcome::FromBackup ? "; using the one of the previous save"
                                                        : "; no earlier one reads back either, starting from the defaults";
  line += saved ? "; kept it as \"" + repair.keptAs + "\""
                : "; could not keep it aside yet, the save failed";
  engine::Log::Error(line);
}

// The record stored under `key`, or nothing when there is none that reads back. A stored text
// that does not decode is set aside, and the backup generation's record is used when it does.
template <class Record>
std::optional<Record> LoadRecord(std::string_view key, DecodedRecord<Record> (*decode)(std::string_view)) {
  std::optional<Record> record;
  // Returns nothing to accept a value and a reason to refuse it. Accepting also moves the decoded
  // record out through the captured reference, so the text need not be decoded a second time.
  auto check = [&record, decode](const engine::PreferenceStore::Value& value) -> std::optional<std::string> {
    const std::string* text = std::get_if<std::string>(&value);
    if (text == nullptr) return std::string("is stored as a number, not as text");
    DecodedRecord<Record> decoded = decode(*text);
    if (!decoded.record) return std::move(decoded.problem);
    record = std::move(decoded.record);
    return std::nullopt;
  };
  Repair repair = engine::PlayerPrefs::CheckValue(key, check);
  // These outcomes mean that a stored value was refused. The store is saved at once so that the
  // copy kept aside is written too, and the log line tells whether that worked.
  if (repair.outcome == Repair::Outcome::FromBackup || repair.outcome == Repair::Outcome::Lost) {
    ReportRepair(key, repair, engine::PlayerPrefs::Save());
  }
  return record;
}

// A failed write is reported but not retried, and the save methods return nothing, so the event
// and the log are the only signs of it.
void AnnounceSave(std::string_view key, bool saved) {
  if (saved) {
    engine::EventStream::Emit("save_written", {{"key", std::string(key)}});
    return;
  }
  engine::EventStream::Emit("save_failed", {{"key", std::string(key)}});
  engine::Log::Error(std::string(kTag) + " \"" + std::string(key) +
                     "\" was not saved; the game goes on with it in memory only");
}

}  // namespace

// Also initialises the member, so the record is usable before anything is loaded. The date is
// taken in UTC.
UserData SaveDataManager::FirstRunUserData() {
  UserData data;
  data.Rank = 0;
  data.CurrentLevel = GameConfigs::DEFAULT_LEVEL;
  data.NumberOfDeaths = GameConfigs::DEFAULT_NUMBER_OF_DEATHS;
  data.UsingSkinID = 0;
  data.IsEnableControl = true;
  data.HasPassedALevel = false;
  data.LastOpenedGameDate = Plenth::Common::Utils::CultureDateTime::FormatGeneral(engine::WallClock::UtcNow());
  return data;
}

void SaveDataManager::LoadUserData() {
  std::optional<UserData> record = LoadRecord<UserData>(PlayerPrefsVar::USER_DATA, &SaveRecord::DecodeUserData);
  // The rivals are read when the leaderboard opens, but checked now, before any save could
  // rotate away a backup that still holds them whole.
  LoadRecord<std::vector<LeaderboardItemData>>(PlayerPrefsVar::LEADERBOARD_BOT_DATA, &SaveRecord::DecodeRivals);
  // A missing record and one that could not be recovered both end in the defaults. Loaded is set
  // either way, so that a first run can save.
  _userData = record ? std::move(*record) : FirstRunUserData();
  _loaded = true;
}

void SaveDataManager::SaveUserData() {
  // Before loading, the record holds only defaults, and writing them would replace the player's
  // stored progress.
  if (!_loaded) return;
  AnnounceSave(PlayerPrefsVar::USER_DATA,
               Plenth::Common::SaveDataHelper::SetJSONData(PlayerPrefsVar::USER_DATA, _userData.ToJson()));
}

std::vector<LeaderboardItemData> SaveDataManager::LoadLeaderboardBotData() {
  std::vector<LeaderboardItemData> rivals =
      LoadRecord<std::vector<LeaderboardItemData>>(PlayerPrefsVar::LEADERBOARD_BOT_DATA, &SaveRecord::DecodeRivals)
          .value_or(std::vector<LeaderboardItemData>{});
  // Reserving sets capacity, not size: with no readable record the list is still empty.
  rivals.reserve(GameConfigs::AMOUNT_LEADERBOARD_SLOT);
  return rivals;
}

void SaveDataManager::SaveLeaderboardBotData(const std::vector<LeaderboardItemData>& leaderboardBotDatas) {
  AnnounceSave(PlayerPrefsVar::LEADERBOARD_BOT_DATA,
               Plenth::Common::SaveDataHelper::SetJSONData(PlayerPrefsVar::LEADERBOARD_BOT_DATA,
                                                           LeaderboardItemData::ListToJson(leaderboardBotDatas)));
}

}  // namespace Scarrow

GRINDLEBY_COMPONENT(Scarrow::SaveDataManager)
