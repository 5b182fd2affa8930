#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/Common/Utils/NaturalSortString.h"

namespace Plenth::Common::Utils {
namespace {

struct OrderCase {
  const char* x;
  const char* y;
  int sign;  // of Compare(x, y)
};

TEST(NaturalSortString, ComparesNumbersByValueAndTextByTheCulture) {
  const OrderCase cases[] = {
      {"item2", "item10", -1},
      {"item10", "item2", 1},
      {"10a", "a10", -1},          // a number run sorts before a text run
      {"a10", "10a", 1},
      {"item", "item1", -1},       // fewer runs first when all shared runs match
      {"item7", "item7", 0},
      {"", "", 0},
      {"", "a", -1},
      {"apple", "Banana", -1},     // the culture's order, not the byte order ('B' < 'a')
      {"Apple", "apple", 1},       // case alone: lower case first
      {"abc", "abd", -1},
      {"file02b", "file2a", 1},    // 02 and 2 are equal numbers: the next runs decide
      {"v99999999999", "v5", 1},   // too long for an int32: the run that parses goes first
      {"x-1", "x-2", -1},
  };
  NaturalSortString comparer;
  for (const OrderCase& c : cases) {
    const int result = comparer.Compare(c.x, c.y);
    EXPECT_EQ((result > 0) - (result < 0), c.sign) << c.x << " vs " << c.y;
  }
}

// The first run that differs decides: "level" before "Level" whatever follows.
TEST(NaturalSortString, SortsAListAsPeopleCount) {
  std::vector<std::string> names{"Level10", "level2", "Level1", "Level2", "Level9b", "Level9a", "10", "2"};
  std::sort(names.begin(), names.end(), NaturalSortString());
  EXPECT_EQ(names,
            (std::vector<std::string>{"2", "10", "level2", "Level1", "Level2", "Level9a", "Level9b", "Level10"}));
}

TEST(NaturalSortString, SplitsIntoRunsOfDigitsAndNonDigits) {
  using Runs = std::vector<std::string>;
  EXPECT_EQ(NaturalSortString::SplitByNumbers("ab12c3"), (Runs{"ab", "12", "c", "3"}));
  EXPECT_EQ(NaturalSortString::SplitByNumbers("2024"), (Runs{"2024"}));
  EXPECT_EQ(NaturalSortString::SplitByNumbers("a b"), (Runs{"a b"}));
  EXPECT_EQ(NaturalSortString::SplitByNumbers(""), (Runs{}));
}

}  // namespace
}  // namespace Plenth::Common::Utils
