/*
 * Reads configuration text as a bool, a floating-point number or an integer, and gives an empty
 * optional when the whole text does not fit. The readers first trim white space through one
 * helper, and the 32-bit reader narrows the result of the 64-bit one.
 */
#include "gameops/ConfigValue.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <locale>
#include <sstream>
#include <string_view>

namespace Plenth::GameOps {
namespace {

std::string_view Trimmed(std::string_view text) {
  constexpr std::string_view kSpace = " \t\r\n\v\f";
  const size_t first = text.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // The cast to unsigned char is required: std::tolower has undefined behaviour for a negative
    // char other than EOF.
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

}  // namespace

std::optional<bool> ConfigValue::BooleanValue() const {
  const std::string_view text = Trimmed(StringValue);
  if (EqualsIgnoringCase(text, "true")) return true;
  if (EqualsIgnoringCase(text, "false")) return false;
  return std::nullopt;
}

std::optional<double> ConfigValue::DoubleValue() const {
  const std::string text(Trimmed(StringValue));
  if (text.empty()) return std::nullopt;
  // The classic locale: a point as the decimal separator whatever the machine's locale says.
  std::istringstream stream(text);
  stream.imbue(std::locale::classic());
  double value = 0.0;
  stream >> value;
  // The peek rejects trailing text, so "0.5x" gives nothing instead of 0.5.
  if (stream.fail() || stream.peek() != std::char_traits<char>::eof() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<int64_t> ConfigValue::LongValue() const {
  std::string_view text = Trimmed(StringValue);
  // std::from_chars accepts a minus sign but no plus sign, so a leading "+" is dropped to let "+7"
  // read as 7.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<int32_t> ConfigValue::IntValue() const {
  const auto value = LongValue();
  // The range is tested on the 64-bit value before the cast: 2147483648 gives nothing, while
  // 2147483647 passes.
  if (!value || *value < std::numeric_limits<int32_t>::min() || *value > std::numeric_limits<int32_t>::max()) {
    return std::nullopt;
  }
  return static_cast<int32_t>(*value);
}

}  // namespace Plenth::GameOps
