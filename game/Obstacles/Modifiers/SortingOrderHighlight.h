#pragma once

#include "engine/render/SpriteRenderer.h"
#include "game/Common/CheatSwitches.h"
#include "game/Obstacles/ShowTrapsListener.h"
#include "game/Obstacles/Movers/TrapHighlight.h"

namespace Scarrow {

// The debug menu's trap highlight as the modifiers take part in it, by sorting order only:
// while the show-traps switch is on their sprite is drawn above the whole level, in its own
// colours. One per component: it follows the event hub's ShowTraps from Follow until Leave
// (see ShowTrapsListener).
class SortingOrderHighlight : public ShowTrapsListener {
 public:
  // The show-traps order while the switch is on, else `originalOrder`. The switch reads off
  // until a debug menu sets it, so without one the captured order simply stays.
  static void ApplySortingOrder(engine::SpriteRenderer* renderer, int originalOrder) {
    if (renderer == nullptr) return;
    renderer->SetSortingOrder(CheatSwitches::IsShowTraps ? TrapHighlight::SHOW_TRAPS_SORTING_ORDER : originalOrder);
  }
};

}  // namespace Scarrow
