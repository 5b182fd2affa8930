/*
 * Declares the interstitial form of a fullscreen ad unit, binding one ad unit id to a mediation
 * platform and a listener. Requests go out through the platform, and the On... methods are the way
 * its events come back in.
 */
#pragma once

#include "gameops/LevelPlayFullscreenAds/FullscreenAdInfo.h"
#include "gameops/LevelPlayFullscreenAds/InterstitialAdListener.h"
#include "gameops/sdk/AdMediation/IAdMediation.h"

namespace Plenth::GameOps {

// The interstitial unit over the mediation's interstitial; the manager routes the mediation's
// interstitial events to it.
class InterstitialAdInfo final : public FullscreenAdInfo {
 public:
  // The platform is kept by reference and must outlive this object; the listener may be null.
  InterstitialAdInfo(std::string adUnitId, Sdk::IAdMediation& platform, InterstitialAdListener* listener)
      : FullscreenAdInfo(std::move(adUnitId), VideoAdType::InterNormal), Listener(listener), platform_(platform) {}

  // Not owned. The event methods test it before use, so null simply silences the notifications.
  InterstitialAdListener* Listener;

  void OnLoad(bool isMuted) override;
  void Show(const std::string& adPlacement) override;
  bool IsAvailable() override;
  void OnFullscreenAdLoaded(const Sdk::AdInfo& info) override;
  void OnFullscreenAdFailedToLoad(const Sdk::AdError& error) override;
  void OnFullscreenAdOpening(const Sdk::AdInfo& info) override;
  void OnFullscreenAdClosed(const Sdk::AdInfo& info) override;
  void OnFullscreenAdFailedToShow(const Sdk::AdInfo& info, const Sdk::AdError& error) override;
  void OnInterstitialAdClick(const Sdk::AdInfo& info);

 private:
  Sdk::IAdMediation& platform_;
};

}  // namespace Plenth::GameOps
