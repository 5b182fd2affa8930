/*
 * Gives a sprite the highlight or its normal look by the switch's state at the call; nothing is
 * stored, so callers supply the values to restore.
 */
#include "game/Obstacles/Movers/TrapHighlight.h"

#include "game/Common/CheatSwitches.h"

namespace Scarrow {

void TrapHighlight::Apply(engine::SpriteRenderer* renderer, int originalSortingOrder, engine::Color normalColor) {
  if (renderer == nullptr) return;
  if (CheatSwitches::IsShowTraps) {
    renderer->SetSortingOrder(SHOW_TRAPS_SORTING_ORDER);
    renderer->SetColor(SHOW_TRAPS_COLOR);
  } else {
    renderer->SetSortingOrder(originalSortingOrder);
    renderer->SetColor(normalColor);
  }
}

}  // namespace Scarrow
