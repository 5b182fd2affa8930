/*
 * Makes outside text fit for a log line by escaping and shortening it; Excerpt adds quotes and,
 * when cut, the full size.
 */
#include "engine/log/Excerpt.h"

namespace engine {

std::string Shorten(std::string_view text, size_t maxBytes) {
  constexpr char kHex[] = "0123456789abcdef";
  const bool cut = text.size() > maxBytes;
  std::string shown;
  // The limit counts input bytes; an escaped byte can take four characters, as a newline becomes
  // \x0a.
  for (char ch : cut ? text.substr(0, maxBytes) : text) {
    const auto byte = static_cast<unsigned char>(ch);
    if (ch == '"' || ch == '\\') {
      shown += '\\';
      shown += ch;
    } else if (byte >= 0x20 && byte < 0x7f) {
      shown += ch;
    } else {
      shown += "\\x";
      shown += kHex[byte >> 4];
      shown += kHex[byte & 0xf];
    }
  }
  if (cut) shown += "...";
  return shown;
}

std::string Excerpt(std::string_view text, size_t maxBytes) {
  std::string quoted = "\"" + Shorten(text, maxBytes) + "\"";
  if (text.size() > maxBytes) quoted += " (" + std::to_string(text.size()) + " bytes)";
  return quoted;
}

}  // namespace engine
