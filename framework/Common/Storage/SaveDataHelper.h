#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Plenth::Common {

// Values in the preference store: JSON documents and text inside the encrypted envelope,
// booleans, integers and date-times in the clear. Every Set flushes the store.
class SaveDataHelper {
 public:
  using DateTime = std::chrono::system_clock::time_point;

  // The JSON a stored envelope holds, or why it holds none.
  struct DecodedJSON {
    std::optional<nlohmann::json> json;
    std::string problem;  // e.g. "is not Base64", "decrypts but is not JSON"
  };
  // Decodes a stored text under this build's key; an empty text is a problem here ("is empty").
  static DecodedJSON DecodeJSON(std::string_view storedText);

  // Both Sets return false (the failure logged) when nothing could be stored or saved.
  static bool SetJSONData(std::string_view key, const nlohmann::ordered_json& data);
  // `defaultData` when the stored text is missing or empty; nullopt when it does not decrypt
  // or is not JSON (the caller decides what to do with such a record).
  static std::optional<nlohmann::json> GetJSONData(std::string_view key, const nlohmann::json& defaultData);

  static bool Set(std::string_view key, std::string_view text);
  // Empty text when missing or empty (the default is not used); nullopt when undecodable.
  static std::optional<std::string> Get(std::string_view key, std::string_view defaultValue);

  static void Set(std::string_view key, bool value);
  static bool Get(std::string_view key, bool defaultValue);
  static void Set(std::string_view key, int value);
  static int Get(std::string_view key, int defaultValue);
  // Whole seconds since 1970-01-01 00:00 UTC; fractions are dropped.
  static void Set(std::string_view key, DateTime value);
  static DateTime Get(std::string_view key, DateTime defaultValue);
};

}  // namespace Plenth::Common
