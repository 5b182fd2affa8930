#pragma once

#include <cstdint>
#include <string>

namespace grindleby_test {

// The payload the crash writer saves with generation `generation`: a few hundred bytes that
// differ from one generation to the next, so a torn or mixed file cannot pass as whole.
inline std::string PrefsCrashPayload(int generation) {
  std::string payload = "generation " + std::to_string(generation) + ":";
  std::uint32_t state = static_cast<std::uint32_t>(generation) * 2654435761u + 1u;
  while (payload.size() < 400) {
    state = state * 1664525u + 1013904223u;
    payload += static_cast<char>('a' + (state >> 24) % 26);
  }
  return payload;
}

}  // namespace grindleby_test
