/*
 * Declares the rewarded form of a fullscreen ad unit, with two outlets: a listener for the ad's
 * progress and a callback for the earned reward. Setting one does not set the other.
 */
#pragma once

#include <functional>

#include "gameops/LevelPlayFullscreenAds/FullscreenAdInfo.h"
#include "gameops/LevelPlayFullscreenAds/RewardedAdListener.h"
#include "gameops/sdk/AdMediation/IAdMediation.h"

namespace Plenth::GameOps {

// The rewarded-video unit over the mediation's rewarded video, which loads by itself; the
// manager routes the mediation's rewarded events to it.
class RewardedAdInfo final : public FullscreenAdInfo {
 public:
  using RewardEarned = std::function<void(const std::string& adUnitId, const std::string& adNetwork,
                                          const std::string& rewardType, int amount)>;

  // The platform is held by reference and must outlive this object. OnRewardEarned starts empty
  // and has to be assigned separately.
  RewardedAdInfo(std::string adUnitId, Sdk::IAdMediation& platform, RewardedAdListener* listener)
      : FullscreenAdInfo(std::move(adUnitId), VideoAdType::RewardedAd), Listener(listener), platform_(platform) {}

  // Not owned, and null is allowed: the event methods test it first.
  RewardedAdListener* Listener;
  // A platform handle nothing reads.
  void* RewardedAd = nullptr;
  // Receives the ad unit id, the network stored at the last load, a reward type and an amount;
  // while it is empty, rewards go unreported.
  RewardEarned OnRewardEarned;

  void OnLoad(bool isMuted) override;
  void Show(const std::string& adPlacement) override;
  bool IsAvailable() override;
  void OnFullscreenAdLoaded(const Sdk::AdInfo& info) override;
  void OnFullscreenAdFailedToLoad(const Sdk::AdError& error) override;
  void OnFullscreenAdOpening(const Sdk::AdInfo& info) override;
  void OnFullscreenAdClosed(const Sdk::AdInfo& info) override;
  void OnFullscreenAdFailedToShow(const Sdk::AdInfo& info, const Sdk::AdError& error) override;
  void RewardedVideoOnAdRewardedEvent(const Sdk::AdInfo& info);

 private:
  Sdk::IAdMediation& platform_;
};

}  // namespace Plenth::GameOps
