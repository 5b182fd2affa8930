/*
 * Starts the death sequence on a contact that TrapDeath accepts, from whichever side, and changes
 * the sprite's order while traps are shown. The order saved in Start is what OnShowTraps restores.
 */
#include "game/Obstacles/Traps/LethalTrap.h"

#include "game/Common/CheatSwitches.h"
#include "game/Managers/EventManager.h"
#include "game/Obstacles/Traps/TrapDeath.h"

namespace Scarrow {

void LethalTrap::DescribeFields(engine::FieldList<LethalTrap>& fields) {
  fields.Field("_sprRenderer", &LethalTrap::_sprRenderer).Field("_originalSortingOrder", &LethalTrap::_originalSortingOrder);
}

void LethalTrap::Start() {
  // Saved before the first OnShowTraps, which may replace it.
  if (engine::SpriteRenderer* renderer = _sprRenderer.Get()) _originalSortingOrder = renderer->sortingOrder();
  _showTraps.Follow(this, &LethalTrap::OnShowTraps);
  OnShowTraps();
}

void LethalTrap::OnDestroy() { _showTraps.Leave(); }

void LethalTrap::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (!TrapDeath::IsLethalContact(collision.gameObject, /*checksGodMode=*/true)) return;
  TrapDeath::PresentDeath(0.0f);
  TrapDeath::StartDeathSequence(*this, TrapDeath::HideOrder::HideThenState);
}

// Changes only the order and leaves the tint alone, unlike TrapHighlight.
void LethalTrap::OnShowTraps() {
  engine::SpriteRenderer* renderer = _sprRenderer.Get();
  if (renderer == nullptr) return;
  renderer->SetSortingOrder(CheatSwitches::IsShowTraps ? SHOW_TRAPS_SORTING_ORDER : _originalSortingOrder);
}

}  // namespace Scarrow
