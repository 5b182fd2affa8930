#pragma once

#include <cstdint>

namespace Ossel::C {

// The screen manager's layer indices, lowest drawn first.
struct CanvasLayer {
  static constexpr int32_t Default = 0;
  static constexpr int32_t Mid = 1;
  static constexpr int32_t Top = 2;
  static constexpr int32_t Overlay = 3;
};

}  // namespace Ossel::C
