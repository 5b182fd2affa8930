#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "framework/Utils/DateTime.h"
#include "framework/Utils/IFromJson.h"
#include "framework/Utils/IToJson.h"

namespace engine {
class RectTransform;
class Sprite;
class Transform;
}  // namespace engine

namespace Plenth {

// The framework's general helpers. Text that does not convert gives one "[Utils]" log line and
// an empty result.
class Utils {
 public:
  // Destroys every child of `parent`, the last first (nothing for none).
  static void RemoveAllChildren(engine::Transform* parent);
  // The sprite at a resource path given with or without its file extension ("UI/Coin.png").
  static std::shared_ptr<engine::Sprite> GetSpriteAt(std::string_view path);
  // A number, a whole-number text or a flag as an int32: fractions round half to even, as
  // numeric conversions do; anything else, or a value outside int32, gives 0 and a log line.
  static int32_t ConvertInt(const nlohmann::json& raw);
  // Moves the pivot and shifts the rectangle back, so it stays where it was on screen.
  static void SetPivot(engine::RectTransform* rectTransform, engine::Vector2 pivot);

  // "RRGGBB", upper case, alpha left out.
  static std::string ColorToHex(engine::Color color);
  // "RRGGBB" or "RRGGBBAA" with any "0x" and "#" removed; alpha 1 without its digits.
  static std::optional<engine::Color> HexToColor(std::string_view hex);

  // The "en-US" week number: week 1 holds 1 January, weeks start on Sunday; 0 for a date
  // that is not in the calendar.
  static int GetWeekOfYear(std::chrono::year_month_day date);

  // Whole seconds since 1970-01-01 00:00 UTC, truncated towards zero.
  static int64_t ToUnixTimestamp(DateTime value);
  static int64_t ToUnixTimestamp(std::chrono::system_clock::time_point value);
  // 1970-01-01 00:00 UTC plus `timestamp` seconds; the epoch itself (and a log line) for a
  // count outside years 1 to 9999.
  static DateTime ParseUnixTimestamp(int64_t timestamp);
  static DateTime LongToDate(int64_t longValue) { return ParseUnixTimestamp(longValue); }
  // The decimal Unix seconds of `date`, and back.
  static std::string DateToString(DateTime date);
  static std::optional<DateTime> StringToDate(std::string_view str);
  // The moment `milliseconds` after 0001-01-01 00:00 (empty outside years 1 to 9999).
  static std::optional<DateTime> MillisecondsToDate(std::string_view str);
  static std::optional<DateTime> MillisecondsToDate(int64_t tick);

  // Base64 of "<platform>_<unix seconds>_<join date>_<random 1…999998>": the platform is
  // "android" on Android and "ios" elsewhere, the join date the preference
  // "USER_PROPERTY_JOIN_DATE" ("28071993" when unset).
  static std::string GenerateUID();
  static std::string Base64Encode(std::string_view plainText);
  static std::optional<std::string> Base64Decode(std::string_view base64EncodedData);

  // "a.b.c" as a·10000 + b·100 + c (1.2.3 → 10203, 2 → 20000, 1.10 → 11000). Parts after the
  // third are ignored; a part that is not a whole number counts 0 and is logged.
  static int64_t VersionToInt(std::string_view version);
  static int64_t VersionCompare(std::string_view a, std::string_view b) { return VersionToInt(a) - VersionToInt(b); }

  // One new T per element of a JSON list, each filled by FromJson; empty for a missing
  // (not a list) or empty list.
  template <class T>
    requires std::is_base_of_v<IFromJson, T> && std::is_default_constructible_v<T>
  static std::optional<std::vector<T>> ArrayFromJson(const nlohmann::json& jsonList) {
    if (!jsonList.is_array() || jsonList.empty()) return std::nullopt;
    std::vector<T> items(jsonList.size());
    for (size_t i = 0; i < jsonList.size(); ++i) items[i].FromJson(jsonList[i]);
    return items;
  }

  // The elements as plain JSON values (records through ToJson); an empty list for none.
  template <class T>
  static nlohmann::json ToListObject(const std::vector<T>* list) {
    nlohmann::json out = nlohmann::json::array();
    if (list == nullptr) return out;
    for (const T& item : *list) {
      if constexpr (std::is_base_of_v<IToJson, T>) {
        out.push_back(item.ToJson());
      } else {
        out.push_back(nlohmann::json(item));
      }
    }
    return out;
  }
  template <class T>
  static nlohmann::json ToListObject(const std::vector<T>& list) {
    return ToListObject(&list);
  }
};

}  // namespace Plenth
