#pragma once

#include "gameops/sdk/AdMediation/AdMediationTypes.h"

namespace Plenth::GameOps {

class InterstitialAdListener {
 public:
  virtual ~InterstitialAdListener() = default;
  virtual void OnInterstitialAdLoaded(const Sdk::AdInfo& info) = 0;
  virtual void OnInterstitialAdFailedToLoad(const Sdk::AdInfo& info, const Sdk::AdError& error) = 0;
  virtual void OnInterstitialAdOpening(const Sdk::AdInfo& info) = 0;
  virtual void OnInterstitialAdClicked(const Sdk::AdInfo& info) = 0;
  virtual void OnInterstitialAdClosed() = 0;
  // A show that never opened: the play ends as a failure.
  virtual void OnInterstitialAdFailedToShow(const Sdk::AdInfo& info, const Sdk::AdError& error) = 0;
};

}  // namespace Plenth::GameOps
