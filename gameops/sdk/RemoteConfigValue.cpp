/*
 * Reads one stored JSON value as the type the caller asks for. A value that can't be converted
 * gives false, 0 or empty text instead of an error, so callers wanting to tell a real 0 from a
 * failed reading must look at Raw.
 */
#include "gameops/sdk/RemoteConfigValue.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <sstream>

namespace Plenth::GameOps::Sdk {
namespace {

std::string Lower(std::string text) {
  // The cast matters: tolower is undefined for negative values, which a plain char may hold.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

bool ParseDouble(const std::string& text, double& out) {
  // The C locale's reading, point as the decimal separator, whatever the machine's locale.
  std::istringstream stream(text);
  stream.imbue(std::locale::classic());
  stream >> out;
  // The whole text must be used up, so "2.5x" is refused. fail() is asked before peek(), because
  // peeking at a stream already at its end sets the fail bit.
  return !stream.fail() && stream.peek() == std::char_traits<char>::eof() && std::isfinite(out);
}

}  // namespace

bool RemoteConfigValue::BooleanValue() const {
  if (value_.is_boolean()) return value_.get<bool>();
  if (value_.is_number()) return value_.get<double>() != 0.0;
  if (value_.is_string()) {
    const std::string text = Lower(value_.get<std::string>());
    // Text is matched against this list, not read as a number: the number 2 is true, but the text
    // "2" is false.
    return text == "true" || text == "1" || text == "yes" || text == "on";
  }
  return false;
}

double RemoteConfigValue::DoubleValue() const {
  if (value_.is_number()) return value_.get<double>();
  if (value_.is_boolean()) return value_.get<bool>() ? 1.0 : 0.0;
  double parsed = 0.0;
  if (value_.is_string() && ParseDouble(value_.get<std::string>(), parsed)) return parsed;
  return 0.0;
}

int64_t RemoteConfigValue::LongValue() const {
  if (value_.is_number_integer()) {
    // Unsigned values also count as integers here. 9223372036854775808, one past the largest
    // int64_t, gives 0 instead of wrapping to a negative number.
    if (value_.is_number_unsigned() && value_.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
      return 0;
    }
    return value_.get<int64_t>();
  }
  if (value_.is_number_float()) {
    const double number = value_.get<double>();
    // Out of range (or not finite) reads as 0 rather than undefined behaviour.
    if (!(number > -9.2e18 && number < 9.2e18)) return 0;
    return static_cast<int64_t>(number);
  }
  if (value_.is_boolean()) return value_.get<bool>() ? 1 : 0;
  if (value_.is_string()) {
    const std::string text = value_.get<std::string>();
    int64_t parsed = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    // "42" gives 42, while "4.2" stops at the point and " 42" at the space, so both give 0.
    if (error == std::errc() && end == text.data() + text.size()) return parsed;
  }
  return 0;
}

std::string RemoteConfigValue::StringValue() const {
  // Returned directly, because dump() would add quotes and escapes.
  if (value_.is_string()) return value_.get<std::string>();
  if (value_.is_null()) return {};
  return value_.dump();
}

}  // namespace Plenth::GameOps::Sdk
