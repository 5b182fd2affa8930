/*
 * Stores JSON as text in PlayerPrefs, saving after each write or delete, and parses it back.
 */
#include "framework/Common/Storage/LocalDatabase.h"

#include "engine/log/Log.h"

namespace Plenth::Common {

void LocalDatabase::SetJSONData(std::string_view key, const nlohmann::ordered_json& data) {
  engine::PlayerPrefs::SetString(key, data.dump());
  engine::PlayerPrefs::Save();
}

nlohmann::json LocalDatabase::GetJSONData(std::string_view key, const nlohmann::json& defaultData) {
  const std::string text = engine::PlayerPrefs::GetString(key, "");
  if (text.empty()) return defaultData;
  // With exceptions switched off by the last argument, malformed text gives a discarded value,
  // tested next. The text "null" is valid JSON and is returned in place of the default.
  nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
  if (parsed.is_discarded()) {
    engine::Log::Warning("[LocalDatabase] \"" + std::string(key) + "\" is not JSON; using the default");
    return defaultData;
  }
  return parsed;
}

void LocalDatabase::Delete(std::string_view key) {
  engine::PlayerPrefs::DeleteKey(key);
  engine::PlayerPrefs::Save();
}

}  // namespace Plenth::Common
