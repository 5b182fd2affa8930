#pragma once

#include <string_view>

namespace Ossel::Global {

// Screen timings, in seconds.
struct UIConfig {
  static constexpr float DELAY_BLOCK_BREAK_TIME = 0.0f;
  static constexpr float DELAY_BLOCK_REMOVE_TIME = 0.0f;
  static constexpr float FADING_TIME = 0.5f;
  static constexpr float POPUP_TIME = 0.3f;
};

#ifndef GRINDLEBY_STORE_URL
#define GRINDLEBY_STORE_URL ""
#endif
// The game's page in the platform store; set at build time (GRINDLEBY_STORE_URL).
inline constexpr std::string_view STORE_URL = GRINDLEBY_STORE_URL;

}  // namespace Ossel::Global
