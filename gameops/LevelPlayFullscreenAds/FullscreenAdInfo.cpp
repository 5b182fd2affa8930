/*
 * Moves a full-screen unit through its states: Load enters Loading, a callback settles it as
 * Loaded or LoadFailed, and opening marks it Used.
 */
#include "gameops/LevelPlayFullscreenAds/FullscreenAdInfo.h"

namespace Plenth::GameOps {

void FullscreenAdInfo::Load(bool isMuted) {
  WaitForAdPaidEventExpiredAt = 0;
  // Set before OnLoad, so a result reported during that call is not overwritten by Loading.
  AdState = FullscreenAdState::Loading;
  LoadedAdWithMutedSound = isMuted;
  OnLoad(isMuted);
}

void FullscreenAdInfo::OnFullscreenAdLoaded(const Sdk::AdInfo&) {
  RetryAttempt = 0;
  AdState = FullscreenAdState::Loaded;
}

void FullscreenAdInfo::OnFullscreenAdFailedToLoad(const Sdk::AdError&) {
  AdState = FullscreenAdState::LoadFailed;
  ++RetryAttempt;
}

void FullscreenAdInfo::OnFullscreenAdOpening(const Sdk::AdInfo&) { AdState = FullscreenAdState::Used; }

// Closing leaves the state as Used; another Load is needed to leave it.
void FullscreenAdInfo::OnFullscreenAdClosed(const Sdk::AdInfo&) {}

}  // namespace Plenth::GameOps
