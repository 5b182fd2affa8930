#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Plenth::Common::Utils {

// Orders texts as people read numbers in them: "item2" before "item10", "10a" before "a10".
class NaturalSortString {
 public:
  // Negative when `x` sorts first, 0 when equal, positive when `y` sorts first.
  int Compare(std::string_view x, std::string_view y) const;
  bool operator()(std::string_view x, std::string_view y) const { return Compare(x, y) < 0; }

  // The maximal runs of digits and of non-digits, in order ("ab12c" → "ab", "12", "c").
  static std::vector<std::string> SplitByNumbers(std::string_view val);
};

}  // namespace Plenth::Common::Utils
