/*
 * Maps C++ types onto the store's int, float and string calls, chosen at compile time from T. A
 * key has to be read with the type it was written with, as bool and the other number types travel
 * as text. JSON has its own pair, which goes through strings as well.
 */
#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/platform/PlayerPrefs.h"

namespace Plenth::Common {

// Plain (unencrypted) values in the preference store. Every write flushes.
class LocalDatabase {
 public:
  // Only exact int and float use the number calls. Other numbers go through std::to_string: a long
  // long of 5000000000, too large for a 32-bit int, is stored as those digits.
  template <class T>
  static void SetValue(std::string_view key, const T& value) {
    if constexpr (std::is_same_v<T, int>) {
      engine::PlayerPrefs::SetInt(key, value);
    } else if constexpr (std::is_same_v<T, float>) {
      engine::PlayerPrefs::SetFloat(key, value);
    } else if constexpr (std::is_convertible_v<T, std::string_view>) {
      engine::PlayerPrefs::SetString(key, std::string_view(value));
    } else if constexpr (std::is_same_v<T, bool>) {
      engine::PlayerPrefs::SetString(key, value ? "True" : "False");
    } else {
      engine::PlayerPrefs::SetString(key, std::to_string(value));
    }
    engine::PlayerPrefs::Save();
  }

  // Strings are read with T = std::string, although SetValue also takes literals and views.
  template <class T>
  static T GetValue(std::string_view key, const T& defaultValue) {
    if constexpr (std::is_same_v<T, int>) {
      return engine::PlayerPrefs::GetInt(key, defaultValue);
    } else if constexpr (std::is_same_v<T, float>) {
      return engine::PlayerPrefs::GetFloat(key, defaultValue);
    } else if constexpr (std::is_same_v<T, std::string>) {
      return engine::PlayerPrefs::GetString(key, defaultValue);
    } else if constexpr (std::is_same_v<T, bool>) {
      const std::string text = engine::PlayerPrefs::GetString(key, defaultValue ? "True" : "False");
      // Any other text reads as false, even when the default is true.
      return text == "True" || text == "true" || text == "1";
    } else {
      const std::string text = engine::PlayerPrefs::GetString(key, std::to_string(defaultValue));
      // Text without a leading number, or with one out of range, throws and gives the default;
      // "12abc" reads as 12.
      try {
        if constexpr (std::is_floating_point_v<T>) return static_cast<T>(std::stod(text));
        else return static_cast<T>(std::stoll(text));
      } catch (...) {
        return defaultValue;
      }
    }
  }

  static void SetJSONData(std::string_view key, const nlohmann::ordered_json& data);
  // `defaultData` when the text is missing, empty or not JSON.
  static nlohmann::json GetJSONData(std::string_view key, const nlohmann::json& defaultData);
  static bool ContainKey(std::string_view key) { return engine::PlayerPrefs::HasKey(key); }
  static void Delete(std::string_view key);
};

}  // namespace Plenth::Common
