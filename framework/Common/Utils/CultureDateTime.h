#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace Plenth::Common::Utils {

// Local date-times as the game's culture ("en-US") writes them in its general form,
// "M/d/yyyy h:mm:ss AM|PM" (for example "12/23/2026 1:45:09 PM"), and reads them back.
class CultureDateTime {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  static std::string FormatGeneral(TimePoint when);
  // nullopt when the text is not a date-time in that form (an ISO "yyyy-MM-dd HH:mm:ss" is accepted too).
  static std::optional<TimePoint> ParseGeneral(std::string_view text);
  // Local calendar date as days since 1970-01-01, for "is it a later day" questions.
  static int64_t LocalDayNumber(TimePoint when);
};

}  // namespace Plenth::Common::Utils
