/*
 * Converts between system-clock time points and local calendar text, and numbers local days.
 * Formatting and day numbering both start by breaking the time point into local fields; parsing
 * goes the other way, checking the fields before mktime joins them. The text carries no time zone,
 * so its meaning depends on the zone of the machine, and fractions of a second are lost in a round
 * trip.
 */
#include "framework/Common/Utils/CultureDateTime.h"

#include <cstdio>
#include <ctime>

namespace Plenth::Common::Utils {
namespace {

std::tm LocalTime(CultureDateTime::TimePoint when) {
  std::time_t t = std::chrono::system_clock::to_time_t(when);
  std::tm local{};
  localtime_r(&t, &local);
  return local;
}

bool InRange(int v, int lo, int hi) { return v >= lo && v <= hi; }

}  // namespace

std::string CultureDateTime::FormatGeneral(TimePoint when) {
  std::tm local = LocalTime(when);
  // Hours 0 and 12 both show as 12, and 13 shows as 1.
  int hour12 = local.tm_hour % 12 == 0 ? 12 : local.tm_hour % 12;
  char text[64];
  std::snprintf(text, sizeof(text), "%d/%d/%d %d:%02d:%02d %s", local.tm_mon + 1, local.tm_mday, local.tm_year + 1900,
                hour12, local.tm_min, local.tm_sec, local.tm_hour < 12 ? "AM" : "PM");
  return text;
}

std::optional<CultureDateTime::TimePoint> CultureDateTime::ParseGeneral(std::string_view text) {
  std::string s(text);
  int month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0;
  char meridiem[3] = {0, 0, 0};
  int consumed = 0;
  std::tm local{};
  // The %n count must equal the text's length, which rejects anything after the last field.
  if (std::sscanf(s.c_str(), "%d/%d/%d %d:%d:%d %2[APMapm]%n", &month, &day, &year, &hour, &minute, &second, meridiem,
                  &consumed) == 7 &&
      static_cast<size_t>(consumed) == s.size()) {
    const bool pm = meridiem[0] == 'P' || meridiem[0] == 'p';
    if (!InRange(hour, 1, 12)) return std::nullopt;
    // The remainder turns 12 AM into 0 and 12 PM into 12, while 1 PM becomes 13.
    hour = hour % 12 + (pm ? 12 : 0);
  } else if (std::sscanf(s.c_str(), "%d-%d-%d %d:%d:%d%n", &year, &month, &day, &hour, &minute, &second, &consumed) == 6 &&
             static_cast<size_t>(consumed) == s.size()) {
    if (!InRange(hour, 0, 23)) return std::nullopt;
  } else {
    return std::nullopt;
  }
  if (!InRange(month, 1, 12) || !InRange(day, 1, 31) || !InRange(year, 1, 9999) || !InRange(minute, 0, 59) ||
      !InRange(second, 0, 59)) {
    return std::nullopt;
  }
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = hour;
  local.tm_min = minute;
  local.tm_sec = second;
  // A negative value makes mktime work out whether daylight saving applies on that date.
  local.tm_isdst = -1;
  std::tm check = local;
  std::time_t t = std::mktime(&local);
  // mktime rolls an impossible day over instead of failing: 31 April becomes 1 May, so the changed
  // day gives it away.
  if (t == static_cast<std::time_t>(-1) || local.tm_mday != check.tm_mday) return std::nullopt;  // 31 February
  return std::chrono::system_clock::from_time_t(t);
}

int64_t CultureDateTime::LocalDayNumber(TimePoint when) {
  std::tm local = LocalTime(when);
  // Days from civil (proleptic Gregorian).
  int y = local.tm_year + 1900, m = local.tm_mon + 1, d = local.tm_mday;
  // Years are counted from March, which puts the leap day last; January and February belong to the
  // year before. For 1970-01-01, era is 4, yoe 369, doy 306 and doe 135080, so the result is
  // 584388 + 135080 - 719468 = 0.
  y -= m <= 2;
  const int era = (y >= 0 ? y : y - 399) / 400;
  const int yoe = y - era * 400;
  const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return static_cast<int64_t>(era) * 146097 + doe - 719468;
}

}  // namespace Plenth::Common::Utils
