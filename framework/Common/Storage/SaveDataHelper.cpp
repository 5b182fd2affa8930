#include "framework/Common/Storage/SaveDataHelper.h"

#include <charconv>

#include "engine/log/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "framework/Common/Storage/EncryptionUtil.h"

namespace Plenth::Common {

using engine::PlayerPrefs;

void SaveDataHelper::SetJSONData(std::string_view key, const nlohmann::ordered_json& data) {
  Set(key, std::string_view(data.dump()));
}

std::optional<nlohmann::json> SaveDataHelper::GetJSONData(std::string_view key, const nlohmann::json& defaultData) {
  const std::string stored = PlayerPrefs::GetString(key, "");
  if (stored.empty()) return defaultData;
  std::optional<std::string> text = EncryptionUtil::Decrypt(stored);
  if (!text) return std::nullopt;
  if (text->empty()) return defaultData;
  nlohmann::json parsed = nlohmann::json::parse(*text, nullptr, false);
  if (parsed.is_discarded()) return std::nullopt;
  return parsed;
}

void SaveDataHelper::Set(std::string_view key, std::string_view text) {
  PlayerPrefs::SetString(key, EncryptionUtil::Encrypt(text));
  PlayerPrefs::Save();
}

std::optional<std::string> SaveDataHelper::Get(std::string_view key, std::string_view /*defaultValue*/) {
  const std::string stored = PlayerPrefs::GetString(key, "");
  if (stored.empty()) return std::string();
  return EncryptionUtil::Decrypt(stored);
}

void SaveDataHelper::Set(std::string_view key, bool value) { Set(key, value ? 1 : 0); }

bool SaveDataHelper::Get(std::string_view key, bool defaultValue) {
  if (!PlayerPrefs::HasKey(key)) return defaultValue;
  return PlayerPrefs::GetInt(key, 0) != 0;
}

void SaveDataHelper::Set(std::string_view key, int value) {
  PlayerPrefs::SetInt(key, value);
  PlayerPrefs::Save();
}

int SaveDataHelper::Get(std::string_view key, int defaultValue) {
  if (!PlayerPrefs::HasKey(key)) return defaultValue;
  return PlayerPrefs::GetInt(key, defaultValue);
}

void SaveDataHelper::Set(std::string_view key, DateTime value) {
  const auto seconds = std::chrono::floor<std::chrono::seconds>(value).time_since_epoch().count();
  PlayerPrefs::SetString(key, std::to_string(seconds));
  PlayerPrefs::Save();
}

SaveDataHelper::DateTime SaveDataHelper::Get(std::string_view key, DateTime defaultValue) {
  const std::string stored = PlayerPrefs::GetString(key, "");
  if (stored.empty()) return defaultValue;
  long long seconds = 0;
  auto [end, ec] = std::from_chars(stored.data(), stored.data() + stored.size(), seconds);
  if (ec != std::errc() || end != stored.data() + stored.size()) {
    engine::Log::Warning("[SaveDataHelper] \"" + std::string(key) + "\" is not a date; using the default");
    return defaultValue;
  }
  return DateTime(std::chrono::seconds(seconds));
}

}  // namespace Plenth::Common
