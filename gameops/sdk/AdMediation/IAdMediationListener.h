#pragma once

#include "gameops/sdk/AdMediation/AdMediationTypes.h"

namespace Plenth::GameOps::Sdk {

// The one listener of a mediation. Every call arrives on the main thread, at the start of a
// frame, never from inside the mediation call that caused it.
class IAdMediationListener {
 public:
  virtual ~IAdMediationListener() = default;

  virtual void OnMediationInitialized() = 0;
  virtual void OnAdLoaded(AdFormat format, const AdInfo& info) = 0;
  virtual void OnAdFailedToLoad(AdFormat format, const AdError& error) = 0;
  // The ad opened on screen.
  virtual void OnAdShown(AdFormat format, const AdInfo& info) = 0;
  // A show that did not open; the ad is not on screen.
  virtual void OnAdFailedToShow(AdFormat format, const AdInfo& info, const AdError& error) = 0;
  virtual void OnAdClicked(AdFormat format, const AdInfo& info) = 0;
  virtual void OnAdClosed(AdFormat format, const AdInfo& info) = 0;
  // A rewarded video watched to its end.
  virtual void OnAdRewarded(const AdInfo& info, const AdReward& reward) = 0;
  virtual void OnAdRevenue(const ImpressionData& impression) = 0;
};

}  // namespace Plenth::GameOps::Sdk
