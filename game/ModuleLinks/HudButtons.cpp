/*
 * Looks the HUD up afresh on each call, so no pointer is held here that could outlive a HUD
 * rebuilt between calls.
 */
#include "game/ModuleLinks/HudButtons.h"

#include "game/ModuleLinks/GameplayHud.h"
#include "game/ModuleLinks/ModuleLinks.h"

namespace Scarrow {

void SetHudButtonsInteractable(bool interactable) {
  if (GameplayHud* hud = ModuleLinks::Find<GameplayHud>()) {
    hud->SetHomeBtnIntractableStatus(interactable);
    hud->SetReplayBtnIntractableStatus(interactable);
    hud->SetSkipLevelBtnIntractableStatus(interactable);
  }
}

}  // namespace Scarrow
