#pragma once

namespace Scarrow {

// Locks (false) or unlocks (true) the HUD's home, replay and skip buttons together, as a death,
// a completion or a skip does; without a HUD it does nothing.
void SetHudButtonsInteractable(bool interactable);

}  // namespace Scarrow
