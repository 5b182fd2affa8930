/*
 * Shows rewarded video through the mediation and relays its events to the listener, after the base
 * class has handled load results, opening and closing. An earned reward takes another path: the
 * OnRewardEarned callback, which is independent of the listener.
 */
#include "gameops/LevelPlayFullscreenAds/RewardedAdInfo.h"

#include "engine/log/Log.h"

namespace Plenth::GameOps {

// The platform loads rewarded video by itself.
void RewardedAdInfo::OnLoad(bool) {}

void RewardedAdInfo::Show(const std::string& adPlacement) { platform_.ShowRewardedVideo(adPlacement); }

bool RewardedAdInfo::IsAvailable() { return platform_.IsRewardedVideoAvailable(); }

void RewardedAdInfo::OnFullscreenAdLoaded(const Sdk::AdInfo& info) {
  engine::Log::Info("[Levelplay] OnFullscreenAdLoaded");
  FullscreenAdInfo::OnFullscreenAdLoaded(info);
  // Kept for the reward event, which reports this stored network and ignores the ad record it is
  // given.
  AdNetwork = info.adNetwork;
  if (Listener != nullptr) Listener->OnRewardedAdLoaded(info);
}

void RewardedAdInfo::OnFullscreenAdFailedToLoad(const Sdk::AdError& error) {
  // The listener's method takes no error, so the log line is where this class records the
  // description.
  engine::Log::Info("[Levelplay] OnFullscreenAdFailedToLoad " + error.description);
  FullscreenAdInfo::OnFullscreenAdFailedToLoad(error);
  if (Listener != nullptr) Listener->OnRewardedAdFailedToLoad(Sdk::AdInfo{AdUnitId, "", "", "", 0.0});
}

void RewardedAdInfo::OnFullscreenAdOpening(const Sdk::AdInfo& info) {
  FullscreenAdInfo::OnFullscreenAdOpening(info);
  if (Listener != nullptr) Listener->OnRewardedAdOpening(info);
}

void RewardedAdInfo::OnFullscreenAdClosed(const Sdk::AdInfo& info) {
  FullscreenAdInfo::OnFullscreenAdClosed(info);
  if (Listener != nullptr) Listener->OnRewardedAdClosed(info);
}

void RewardedAdInfo::OnFullscreenAdFailedToShow(const Sdk::AdInfo& info, const Sdk::AdError& error) {
  if (Listener != nullptr) Listener->OnRewardedAdFailedToShow(info, error);
}

// Reports the fixed type "reward" with amount 0, so the receiver must decide what to grant. An
// empty callback is skipped, because calling an empty std::function throws.
void RewardedAdInfo::RewardedVideoOnAdRewardedEvent(const Sdk::AdInfo&) {
  if (OnRewardEarned) OnRewardEarned(AdUnitId, AdNetwork, "reward", 0);
}

}  // namespace Plenth::GameOps
