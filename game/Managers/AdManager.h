#pragma once

#include "framework/CustomUtils/SingletonMono.h"

namespace Scarrow {

// The gameplay ad pacing, so far only its start and its ad-on-screen markers: at Init it asks
// the SDK bridge to preload the banner, the interstitial, the soft-launch ad and the rewarded
// ad, and it follows the rewarded ad on screen through the event hub. It answers "not yet" to
// every pacing question, so the game never asks for an interstitial on its own yet.
class AdManager : public CustomUtils::SingletonMono<AdManager> {
 public:
  void Init();
  bool IsReachedConditionShowInterstitialAd() const { return false; }
  bool IsRewardedAdAvailable() const { return false; }
  // A rewarded ad is on screen: deaths and goal contacts are ignored meanwhile.
  bool IsWatchingRewardedAd() const { return _isWatchingRewardedAd; }
  void OnRewardedAdShow() { _isWatchingRewardedAd = true; }
  void OnRewardedAdClose() { _isWatchingRewardedAd = false; }

  void OnDestroy() override;

 private:
  bool _isWatchingRewardedAd = false;
  bool _isInited = false;
};

}  // namespace Scarrow
