#pragma once

#include "framework/CustomUtils/SingletonMono.h"

namespace Scarrow {

// Placeholder for the gameplay ad pacing: it only takes its place among the modules and
// answers "not yet" to every question, so no advertisement is ever asked for. It does know
// whether a rewarded ad is on screen, which the traps and the goal ask.
class AdManager : public CustomUtils::SingletonMono<AdManager> {
 public:
  void Init() {}
  bool IsReachedConditionShowInterstitialAd() const { return false; }
  bool IsRewardedAdAvailable() const { return false; }
  // A rewarded ad is on screen: deaths and goal contacts are ignored meanwhile.
  bool IsWatchingRewardedAd() const { return _isWatchingRewardedAd; }
  void OnRewardedAdShow() { _isWatchingRewardedAd = true; }
  void OnRewardedAdClose() { _isWatchingRewardedAd = false; }

 private:
  bool _isWatchingRewardedAd = false;
};

}  // namespace Scarrow
