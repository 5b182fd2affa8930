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

  static void SetJSONData(std::string_view key, const nlohmann::ordered_json& data);
  // `defaultData` when the stored text is missing or empty; nullopt when it does not decrypt
  // or is not JSON (the caller decides what to do with such a record).
  static std::optional<nlohmann::json> GetJSONData(std::string_view key, const nlohmann::json& defaultData);

  static void Set(std::string_view key, std::string_view text);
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
