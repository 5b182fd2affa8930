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

namespace Scarrow {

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

void SaveDataManager::KeepUnreadableAside(std::string_view key, std::string_view reason) {
  const std::string stored = engine::PlayerPrefs::GetString(key, "");
  std::string asideKey;
  for (int n = 1;; ++n) {
    asideKey = std::string(key) + ".unreadable-" + std::to_string(n);
    if (!engine::PlayerPrefs::HasKey(asideKey)) break;
  }
  engine::PlayerPrefs::SetString(asideKey, stored);
  engine::PlayerPrefs::Save();
  engine::Log::Error("[SaveDataManager] The stored \"" + std::string(key) + "\" " + std::string(reason) +
                     "; kept it as \"" + asideKey + "\" and started from the defaults");
}

void SaveDataManager::LoadUserData() {
  UserData defaults = FirstRunUserData();
  const nlohmann::json defaultJson = nlohmann::json::parse(defaults.ToJson().dump());
  // Absent and empty texts give the defaults; undecodable ones come back as nullopt.
  std::optional<nlohmann::json> stored =
      Plenth::Common::SaveDataHelper::GetJSONData(PlayerPrefsVar::USER_DATA, defaultJson);
  _loaded = true;
  if (!stored) {
    KeepUnreadableAside(PlayerPrefsVar::USER_DATA, "does not decrypt");
    _userData = defaults;
    return;
  }
  if (stored->is_null()) {
    _userData = defaults;
    return;
  }
  std::optional<UserData> record = UserData::FromJson(*stored);
  if (!record) {
    KeepUnreadableAside(PlayerPrefsVar::USER_DATA, "is not a player record");
    _userData = defaults;
    return;
  }
  _userData = std::move(*record);
}

void SaveDataManager::SaveUserData() {
  if (!_loaded) return;
  Plenth::Common::SaveDataHelper::SetJSONData(PlayerPrefsVar::USER_DATA, _userData.ToJson());
  engine::EventStream::Emit("save_written", {{"key", std::string(PlayerPrefsVar::USER_DATA)}});
}

std::vector<LeaderboardItemData> SaveDataManager::LoadLeaderboardBotData() {
  std::optional<nlohmann::json> stored =
      Plenth::Common::SaveDataHelper::GetJSONData(PlayerPrefsVar::LEADERBOARD_BOT_DATA, nlohmann::json::array());
  std::optional<std::vector<LeaderboardItemData>> rivals;
  if (stored) rivals = LeaderboardItemData::ListFromJson(*stored);
  if (!rivals) {
    KeepUnreadableAside(PlayerPrefsVar::LEADERBOARD_BOT_DATA, stored ? "is not a list of rivals" : "does not decrypt");
    rivals.emplace();
  }
  rivals->reserve(GameConfigs::AMOUNT_LEADERBOARD_SLOT);
  return std::move(*rivals);
}

void SaveDataManager::SaveLeaderboardBotData(const std::vector<LeaderboardItemData>& leaderboardBotDatas) {
  Plenth::Common::SaveDataHelper::SetJSONData(PlayerPrefsVar::LEADERBOARD_BOT_DATA,
                                              LeaderboardItemData::ListToJson(leaderboardBotDatas));
  engine::EventStream::Emit("save_written", {{"key", std::string(PlayerPrefsVar::LEADERBOARD_BOT_DATA)}});
}

}  // namespace Scarrow

GRINDLEBY_COMPONENT(Scarrow::SaveDataManager)
