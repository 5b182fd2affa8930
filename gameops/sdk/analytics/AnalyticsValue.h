#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Plenth::GameOps::Sdk {

// A parameter as the analytics service takes it: a 64-bit integer, a double or a string.
using AnalyticsValue = std::variant<int64_t, double, std::string>;
// Parameters of one event, in the order they were added.
using AnalyticsParameters = std::vector<std::pair<std::string, AnalyticsValue>>;
// Callback parameters of an attribution event (name, text), in order.
using CallbackParameters = std::vector<std::pair<std::string, std::string>>;

}  // namespace Plenth::GameOps::Sdk
