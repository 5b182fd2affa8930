#include "framework/Common/Utils/NaturalSortString.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>

namespace Plenth::Common::Utils {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// A whole run of digits that fits an int32.
std::optional<int32_t> ParseInt32(std::string_view run) {
  int32_t value = 0;
  const auto [end, error] = std::from_chars(run.data(), run.data() + run.size(), value);
  if (error != std::errc() || end != run.data() + run.size()) return std::nullopt;
  return value;
}

int Sign(int v) { return (v > 0) - (v < 0); }

// The culture's order for text: letters compare without case first, and only a text that
// differs in case alone puts its lower-case letter first ("apple" < "Apple" < "banana").
int CultureCompare(std::string_view a, std::string_view b) {
  const size_t shared = std::min(a.size(), b.size());
  for (size_t i = 0; i < shared; ++i) {
    const unsigned char la = static_cast<unsigned char>(Lower(a[i]));
    const unsigned char lb = static_cast<unsigned char>(Lower(b[i]));
    if (la != lb) return la < lb ? -1 : 1;
  }
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  for (size_t i = 0; i < shared; ++i) {
    if (a[i] == b[i]) continue;
    const bool aLower = a[i] >= 'a' && a[i] <= 'z';
    return aLower ? -1 : 1;
  }
  return 0;
}

}  // namespace

std::vector<std::string> NaturalSortString::SplitByNumbers(std::string_view val) {
  std::vector<std::string> runs;
  size_t start = 0;
  for (size_t i = 1; i <= val.size(); ++i) {
    if (i == val.size() || IsDigit(val[i]) != IsDigit(val[start])) {
      runs.emplace_back(val.substr(start, i - start));
      start = i;
    }
  }
  return runs;
}

int NaturalSortString::Compare(std::string_view x, std::string_view y) const {
  const std::vector<std::string> xs = SplitByNumbers(x);
  const std::vector<std::string> ys = SplitByNumbers(y);
  const size_t shared = std::min(xs.size(), ys.size());
  for (size_t i = 0; i < shared; ++i) {
    if (xs[i] == ys[i]) continue;
    const std::optional<int32_t> nx = ParseInt32(xs[i]);
    const std::optional<int32_t> ny = ParseInt32(ys[i]);
    if (nx && ny) {
      // "02" and "2" are the same number: the next runs decide.
      if (*nx == *ny) continue;
      return *nx < *ny ? -1 : 1;
    }
    if (nx) return -1;
    if (ny) return 1;
    return Sign(CultureCompare(xs[i], ys[i]));
  }
  return Sign(static_cast<int>(xs.size()) - static_cast<int>(ys.size()));
}

}  // namespace Plenth::Common::Utils
