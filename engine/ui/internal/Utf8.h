#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine::Utf8 {

// Length in bytes of the sequence starting with `lead` (1 for a stray continuation byte).
inline size_t SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xE) return 3;
  if ((lead >> 3) == 0x1E) return 4;
  return 1;
}

// The code points of `text` as separate UTF-8 strings.
inline std::vector<std::string_view> Split(std::string_view text) {
  std::vector<std::string_view> out;
  for (size_t i = 0; i < text.size();) {
    size_t n = SequenceLength(static_cast<unsigned char>(text[i]));
    if (i + n > text.size()) n = text.size() - i;
    out.push_back(text.substr(i, n));
    i += n;
  }
  return out;
}

inline size_t Length(std::string_view text) { return Split(text).size(); }

// Removes the last code point.
inline void PopBack(std::string& text) {
  if (text.empty()) return;
  size_t i = text.size() - 1;
  while (i > 0 && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) --i;
  text.erase(i);
}

}  // namespace engine::Utf8
