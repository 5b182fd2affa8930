/*
 * Implements the date helpers on 100-nanosecond ticks, converting between Unix seconds,
 * milliseconds since year 1 and DateTime. Text versions parse with ParseWhole and then call the
 * numeric version, which checks the range. Both range checks run before the multiplication into
 * ticks, so that it cannot overflow int64.
 */
#include <charconv>
#include <string>

#include "engine/log/Excerpt.h"
#include "engine/log/Log.h"
#include "framework/Utils/Utils.h"

namespace Plenth {
namespace {

using std::chrono::days;
using std::chrono::sys_days;

// Ticks has the period 1/10,000,000, so its denominator is the number of ticks in a second; a
// millisecond is 10,000 ticks.
constexpr int64_t kTicksPerSecond = Ticks::period::den;
constexpr int64_t kTicksPerMillisecond = kTicksPerSecond / 1000;

// Accepts an optional minus and digits only; spaces, a leading plus or trailing characters give
// nullopt.
std::optional<int64_t> ParseWhole(std::string_view text) {
  int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

void LogBad(std::string_view what, std::string_view text) {
  engine::Log::Error("[Utils] " + std::string(what) + ": " + engine::Excerpt(text));
}

}  // namespace

int Utils::GetWeekOfYear(std::chrono::year_month_day date) {
  if (!date.ok()) {
    LogBad("Not a calendar date", std::to_string(static_cast<int>(date.year())) + "-" +
                                      std::to_string(static_cast<unsigned>(date.month())) + "-" +
                                      std::to_string(static_cast<unsigned>(date.day())));
    return 0;
  }
  const sys_days day{date};
  const sys_days firstOfYear{date.year() / std::chrono::January / 1};
  const int dayOfYear = static_cast<int>((day - firstOfYear).count());
  const int firstWeekday = static_cast<int>(std::chrono::weekday{firstOfYear}.c_encoding());  // Sunday 0
  // Adding the weekday of 1 January aligns the count to Sundays. In 2024 that day is a Monday (1):
  // 6 January gives (5 + 1) / 7 + 1 = 1, and Sunday 7 January gives (6 + 1) / 7 + 1 = 2.
  return (dayOfYear + firstWeekday) / 7 + 1;
}

int64_t Utils::ToUnixTimestamp(DateTime value) {
  // duration_cast drops the fraction, so 1.5 seconds before the epoch gives -1, not -2.
  return std::chrono::duration_cast<std::chrono::seconds>(value.time_since_epoch()).count();
}

int64_t Utils::ToUnixTimestamp(std::chrono::system_clock::time_point value) {
  return std::chrono::duration_cast<std::chrono::seconds>(value.time_since_epoch()).count();
}

DateTime Utils::ParseUnixTimestamp(int64_t timestamp) {
  // The limits come out as -62135596800 and 253402300799, the first and last whole seconds of the
  // range.
  const int64_t lowest = -kTicksAtUnixEpoch / kTicksPerSecond;
  const int64_t highest = (kMaxTicksFromYearOne - kTicksAtUnixEpoch) / kTicksPerSecond;
  if (timestamp < lowest || timestamp > highest) {
    LogBad("Unix time outside years 1 to 9999", std::to_string(timestamp));
    return DateTime{};
  }
  return DateTime{Ticks{timestamp * kTicksPerSecond}};
}

std::string Utils::DateToString(DateTime date) { return std::to_string(ToUnixTimestamp(date)); }

std::optional<DateTime> Utils::StringToDate(std::string_view str) {
  const std::optional<int64_t> seconds = ParseWhole(str);
  if (!seconds) {
    LogBad("Not a Unix time", str);
    return std::nullopt;
  }
  // A number that parses but is out of range yields the epoch, not nullopt; only unreadable text
  // gives an empty result.
  return ParseUnixTimestamp(*seconds);
}

std::optional<DateTime> Utils::MillisecondsToDate(std::string_view str) {
  const std::optional<int64_t> milliseconds = ParseWhole(str);
  if (!milliseconds) {
    LogBad("Not a millisecond count", str);
    return std::nullopt;
  }
  return MillisecondsToDate(*milliseconds);
}

std::optional<DateTime> Utils::MillisecondsToDate(int64_t tick) {
  // Dividing the limit instead of multiplying the input keeps the test itself from overflowing.
  if (tick < 0 || tick > kMaxTicksFromYearOne / kTicksPerMillisecond) {
    LogBad("Millisecond count outside years 1 to 9999", std::to_string(tick));
    return std::nullopt;
  }
  // Moves the origin from year 1 to 1970: 62135596800000 milliseconds become exactly
  // kTicksAtUnixEpoch ticks, so the result is the epoch. Earlier moments come out negative.
  return DateTime{Ticks{tick * kTicksPerMillisecond - kTicksAtUnixEpoch}};
}

}  // namespace Plenth
