#pragma once

#include <string_view>

namespace Plenth::GameOps::Sdk {

// What an event file, a queue or a log line holds in place of a value whose name says it is a
// secret.
inline constexpr std::string_view kFilteredValue = "[filtered]";

// Whether a parameter or property named `name` carries a password, token or key: the name
// holds "password", "secret", "token", "credential" or "auth", or one of its words (split at
// '_', '-', '.', spaces and lower-to-upper case steps) is "key", "pass", "pwd" or ends in "key".
bool NameLooksSecret(std::string_view name);

}  // namespace Plenth::GameOps::Sdk
