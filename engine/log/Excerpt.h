#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// The most bytes of outside input (a word of a replay, a key or a path from a document) a
// message quotes: room for any real name, nothing like a whole file.
constexpr size_t kMaxExcerptBytes = 80;

// Input for a log line or an error message, in double quotes: cut to `maxBytes` with "..." and
// the full length when longer; quotes, backslashes and bytes outside printable ASCII are written
// as escapes, so a huge or binary word never floods a line or a terminal.
std::string Excerpt(std::string_view text, size_t maxBytes = kMaxExcerptBytes);
// The same without the quotes and the length, for input the message already sets apart
// ("Cannot load <path>: ...").
std::string Shorten(std::string_view text, size_t maxBytes = kMaxExcerptBytes);

}  // namespace engine
