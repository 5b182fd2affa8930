#pragma once

#include "engine/math/Color.h"
#include "engine/render/SpriteRenderer.h"

namespace Scarrow {

// The debug menu's show-traps look shared by movers, rotators and wall scripts: drawn above
// the level in red while the switch is on, back to their own order and tint when it is off.
struct TrapHighlight {
  static constexpr int SHOW_TRAPS_SORTING_ORDER = 150;
  static constexpr engine::Color SHOW_TRAPS_COLOR{1.0f, 0.0f, 0.0f, 1.0f};

  // Applies the switch's current state to `renderer`; nothing without one.
  static void Apply(engine::SpriteRenderer* renderer, int originalSortingOrder, engine::Color normalColor);
};

}  // namespace Scarrow
