/*
 * Turns a parameter value into text by visiting whichever alternative the variant holds, with
 * numbers of every width sharing one helper.
 */
#include "gameops/Analytics/AnalyticsParameters.h"

#include <charconv>
#include <type_traits>

namespace Plenth::GameOps {
namespace {

template <class T>
std::string NumberText(T number) {
  char buffer[64];
  // With no format given, a double yields the shortest digits that read back to the same value. No
  // terminator is written, so the string ends at result.ptr.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
  return std::string(buffer, result.ptr);
}

}  // namespace

std::string ParameterText(const ParameterValue& value) {
  return std::visit(
      [](const auto& v) -> std::string {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::monostate>) {
          return {};
        } else if constexpr (std::is_same_v<T, bool>) {
          return v ? "True" : "False";
        } else if constexpr (std::is_same_v<T, std::string>) {
          return v;
        } else {
          return NumberText(v);
        }
      },
      value);
}

}  // namespace Plenth::GameOps
