/*
 * Interface through which a rewarded-video unit reports loading, opening, a failed show and
 * closing; an earned reward has no method here and travels by the unit's callback.
 */
#pragma once

#include "gameops/sdk/AdMediation/AdMediationTypes.h"

namespace Plenth::GameOps {

class RewardedAdListener {
 public:
  virtual ~RewardedAdListener() = default;
  virtual void OnRewardedAdLoaded(const Sdk::AdInfo& info) = 0;
  virtual void OnRewardedAdFailedToLoad(const Sdk::AdInfo& info) = 0;
  virtual void OnRewardedAdOpening(const Sdk::AdInfo& info) = 0;
  virtual void OnRewardedAdFailedToShow(const Sdk::AdInfo& info, const Sdk::AdError& error) = 0;
  virtual void OnRewardedAdClosed(const Sdk::AdInfo& info) = 0;
};

}  // namespace Plenth::GameOps
