/*
 * Starts ad loading once and then tracks whether a rewarded ad is on screen, through two hub
 * events that set and clear one flag.
 */
#include "game/Managers/AdManager.h"

#include "engine/resources/ComponentRegistry.h"
#include "game/Managers/EventManager.h"
#include "game/Wextor/WextorBridge.h"

namespace Scarrow {

void AdManager::Init() {
  if (_isInited) return;
  if (EventManager* events = EventManager::Instance()) {
    events->OnRewardedAdShow.Add(this, &AdManager::OnRewardedAdShow);
    events->OnRewardedAdClose.Add(this, &AdManager::OnRewardedAdClose);
  }
  if (WextorBridge* bridge = WextorBridge::Instance()) {
    bridge->RequestBanner();
    bridge->RequestInterstitial();
    bridge->RequestAdSoftLaunch();
    bridge->RequestRewardedAds();
  }
  _isInited = true;
}

// A duplicate, or an instance whose Init never ran, has no listeners of its own to remove.
void AdManager::OnDestroy() {
  if (IsDuplicate() || !_isInited) return;
  if (EventManager* events = EventManager::Instance()) {
    events->OnRewardedAdShow.RemoveAll(this);
    events->OnRewardedAdClose.RemoveAll(this);
  }
}

}  // namespace Scarrow

GRINDLEBY_COMPONENT(Scarrow::AdManager)
