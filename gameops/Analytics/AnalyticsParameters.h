#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Plenth::GameOps {

// One parameter value as callers hand it to the analytics manager: none, a boolean, an integer
// of any width, a float or double, or text.
using ParameterValue = std::variant<std::monostate, bool, int8_t, int16_t, int32_t, int64_t, uint8_t, uint16_t,
                                    uint32_t, uint64_t, float, double, std::string>;
// An event's parameters, in the order they were added.
using Parameters = std::vector<std::pair<std::string, ParameterValue>>;

// The value as text: numbers in their shortest form, booleans as "True"/"False", none as "".
std::string ParameterText(const ParameterValue& value);

}  // namespace Plenth::GameOps
