/*
 * Keeps save values in PlayerPrefs. Text and JSON pass through EncryptionUtil on the way in and
 * out, with SetJSONData relying on the text Set; bool goes through the int Set, and a date is
 * stored as decimal text. DecodeJSON takes the stored text itself and explains a failure, while
 * GetJSONData reads by key and reports one only as nullopt.
 */
#include "framework/Common/Storage/SaveDataHelper.h"

#include <charconv>

#include "engine/log/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "framework/Common/Storage/EncryptionUtil.h"

namespace Plenth::Common {

using engine::PlayerPrefs;

// Either json is set or problem is, never both. Decrypt fills in the reason for its own failures.
SaveDataHelper::DecodedJSON SaveDataHelper::DecodeJSON(std::string_view storedText) {
  DecodedJSON decoded;
  if (storedText.empty()) {
    decoded.problem = "is empty";
    return decoded;
  }
  std::optional<std::string> text = EncryptionUtil::Decrypt(storedText, &decoded.problem);
  if (!text) return decoded;
  if (text->empty()) {
    decoded.problem = "decrypts to empty text";
    return decoded;
  }
  nlohmann::json parsed = nlohmann::json::parse(*text, nullptr, false);
  if (parsed.is_discarded()) {
    decoded.problem = "decrypts but is not JSON";
    return decoded;
  }
  decoded.json = std::move(parsed);
  return decoded;
}

bool SaveDataHelper::SetJSONData(std::string_view key, const nlohmann::ordered_json& data) {
  // The dumped string lives until Set returns, so the view stays valid.
  return Set(key, std::string_view(data.dump()));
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

// Pass text as std::string or string_view: a literal converts to bool more readily and would pick
// that overload. Empty text is stored as empty, and Get gives it back as empty text.
bool SaveDataHelper::Set(std::string_view key, std::string_view text) {
  std::string envelope = EncryptionUtil::Encrypt(text);
  // A failed encryption gives empty text, which must not replace what is stored.
  if (envelope.empty() && !text.empty()) {
    engine::Log::Error("[SaveDataHelper] \"" + std::string(key) + "\" not saved: it could not be encrypted");
    return false;
  }
  PlayerPrefs::SetString(key, envelope);
  return PlayerPrefs::Save();
}

std::optional<std::string> SaveDataHelper::Get(std::string_view key, std::string_view /*defaultValue*/) {
  const std::string stored = PlayerPrefs::GetString(key, "");
  if (stored.empty()) return std::string();
  return EncryptionUtil::Decrypt(stored);
}

// The conditional yields an int, which selects the int overload; passing value on would call this
// one again.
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
  // floor rounds down before 1970 too: 1.9 s gives 1 and -0.5 s gives -1.
  const auto seconds = std::chrono::floor<std::chrono::seconds>(value).time_since_epoch().count();
  PlayerPrefs::SetString(key, std::to_string(seconds));
  PlayerPrefs::Save();
}

SaveDataHelper::DateTime SaveDataHelper::Get(std::string_view key, DateTime defaultValue) {
  const std::string stored = PlayerPrefs::GetString(key, "");
  if (stored.empty()) return defaultValue;
  long long seconds = 0;
  auto [end, ec] = std::from_chars(stored.data(), stored.data() + stored.size(), seconds);
  // The number has to fill the text, so "170x" is refused; a value beyond long long sets ec.
  if (ec != std::errc() || end != stored.data() + stored.size()) {
    engine::Log::Warning("[SaveDataHelper] \"" + std::string(key) + "\" is not a date; using the default");
    return defaultValue;
  }
  return DateTime(std::chrono::seconds(seconds));
}

}  // namespace Plenth::Common
