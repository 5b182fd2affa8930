/*
 * Forwards load, show and readiness requests to the mediation's interstitial, and hands its events
 * back to the listener. Load results, opening and closing pass through the base class first, so
 * its handling is done before the listener hears of them; a failed show and a click go straight to
 * the listener. With a null listener the notification is dropped, but the base class handling
 * still runs.
 */
#include "gameops/LevelPlayFullscreenAds/InterstitialAdInfo.h"

namespace Plenth::GameOps {

void InterstitialAdInfo::OnLoad(bool) { platform_.LoadInterstitial(); }

void InterstitialAdInfo::Show(const std::string& adPlacement) { platform_.ShowInterstitial(adPlacement); }

bool InterstitialAdInfo::IsAvailable() { return platform_.IsInterstitialReady(); }

void InterstitialAdInfo::OnFullscreenAdLoaded(const Sdk::AdInfo& info) {
  FullscreenAdInfo::OnFullscreenAdLoaded(info);
  // Set before the listener is called, so a listener that reads AdNetwork sees the network of this
  // ad.
  AdNetwork = info.adNetwork;
  if (Listener != nullptr) Listener->OnInterstitialAdLoaded(info);
}

void InterstitialAdInfo::OnFullscreenAdFailedToLoad(const Sdk::AdError& error) {
  FullscreenAdInfo::OnFullscreenAdFailedToLoad(error);
  // The error carries no ad record, so one is built that holds the ad unit id, with empty texts
  // and zero elsewhere.
  if (Listener != nullptr) Listener->OnInterstitialAdFailedToLoad(Sdk::AdInfo{AdUnitId, "", "", "", 0.0}, error);
}

void InterstitialAdInfo::OnFullscreenAdOpening(const Sdk::AdInfo& info) {
  FullscreenAdInfo::OnFullscreenAdOpening(info);
  if (Listener != nullptr) Listener->OnInterstitialAdOpening(info);
}

void InterstitialAdInfo::OnFullscreenAdClosed(const Sdk::AdInfo& info) {
  FullscreenAdInfo::OnFullscreenAdClosed(info);
  if (Listener != nullptr) Listener->OnInterstitialAdClosed();
}

void InterstitialAdInfo::OnFullscreenAdFailedToShow(const Sdk::AdInfo& info, const Sdk::AdError& error) {
  if (Listener != nullptr) Listener->OnInterstitialAdFailedToShow(info, error);
}

void InterstitialAdInfo::OnInterstitialAdClick(const Sdk::AdInfo& info) {
  if (Listener != nullptr) Listener->OnInterstitialAdClicked(info);
}

}  // namespace Plenth::GameOps
