#pragma once

#include <string_view>

namespace Scarrow {

// Whether a calendar day has passed since a stored date.
class DayPassChecker {
 public:
  // True when today's local date is later than the local date of `lastOpenGameData`
  // ("M/d/yyyy h:mm:ss AM|PM"). Text that is not a date logs one line and counts as the same day.
  static bool IsNewDay(std::string_view lastOpenGameData);
};

}  // namespace Scarrow
