#pragma once

#include <string>

#include "gameops/sdk/AdMediation/AdMediationTypes.h"

namespace Plenth::GameOps::Sdk {

class IAdMediationListener;

// An ad-mediation SDK: one banner at the foot of the screen, one interstitial and one rewarded
// video, with every outcome reported to one listener. Rewarded video loads by itself once
// initialised and again after each show.
class IAdMediation {
 public:
  virtual ~IAdMediation() = default;

  // The listener may be null; it must outlive the mediation or be cleared first.
  virtual void SetListener(IAdMediationListener* listener) = 0;
  // Starts the SDK; OnMediationInitialized follows.
  virtual void Initialize(const std::string& appKey) = 0;
  virtual bool IsInitialized() const = 0;

  virtual void LoadBanner() = 0;
  virtual void DisplayBanner() = 0;
  virtual void HideBanner() = 0;
  virtual void DestroyBanner() = 0;

  virtual void LoadInterstitial() = 0;
  virtual bool IsInterstitialReady() const = 0;
  virtual void ShowInterstitial(const std::string& placement) = 0;

  virtual bool IsRewardedVideoAvailable() const = 0;
  virtual void ShowRewardedVideo(const std::string& placement) = 0;
};

}  // namespace Plenth::GameOps::Sdk
