/*
 * Passes the game's advertisement calls to the hub's advertisement manager and does nothing when
 * there is none. Two flags carry state between calls and hub events: isLoadedBanner lets the
 * banner be shown or hidden only after a refresh has been reported, and isWaitToShowAdsColStart
 * remembers a cold-start advertisement asked for before it had loaded.
 */
#include <string>

#include "engine/log/Log.h"
#include "game/Wextor/WextorBridge.h"

namespace Scarrow {

void WextorBridge::OnAdSDKInitialized() { RequestAdBreak(); }

void WextorBridge::OnBannerAdRefresh(std::string, std::string) { isLoadedBanner = true; }

void WextorBridge::OnInterstitialAdLoaded(std::string adUnitId, std::string) {
  Plenth::GameOps::IAdManager* ads = Ads();
  // Loads of other interstitial units are ignored, and so is a cold-start load that nobody is
  // waiting for.
  if (ads == nullptr || adUnitId != ads->ColdsStartAdId() || !isWaitToShowAdsColStart) return;
  isWaitToShowAdsColStart = false;
  if (ads->IsColdStartAdReady()) ShowInterstitialColdStart();
}

void WextorBridge::RequestBanner() {
  if (auto* ads = Ads()) ads->RequestBanner();
}

void WextorBridge::ShowBanner() {
  // A call made before the first banner refresh is dropped, not remembered, so the caller has to
  // ask again.
  if (!isLoadedBanner) return;
  isHidingBanner = false;
  if (auto* ads = Ads()) ads->ActiveBannerAd();
}

void WextorBridge::HideBanner() {
  if (!isLoadedBanner) return;
  isHidingBanner = true;
  if (auto* ads = Ads()) ads->DeactiveBannerAd();
}

void WextorBridge::DestroyBanner() {
  if (auto* ads = Ads()) ads->DestroyBannerAd();
}

void WextorBridge::RequestInterstitial() {
  if (auto* ads = Ads()) ads->RequestInterstitial(true);
}

void WextorBridge::RequestAdBreak() {
  if (auto* ads = Ads()) ads->RequestAdBreak(true);
}

void WextorBridge::RequestAdSoftLaunch() {
  if (auto* ads = Ads()) ads->RequestSoftLaunchAd(true);
}

void WextorBridge::RequestColdStartAd() {
  if (auto* ads = Ads()) ads->RequestColdStartAd(true);
}

void WextorBridge::RequestRewardedAds() {
  if (auto* ads = Ads()) ads->RequestRewardedAd(false);
}

bool WextorBridge::IsInterstitialAvailable() const {
  auto* ads = Ads();
  return ads != nullptr && ads->IsInterstitialReady();
}

bool WextorBridge::IsAdsBreakAvailable() const {
  auto* ads = Ads();
  return ads != nullptr && ads->IsAdBreakReady();
}

bool WextorBridge::IsRewardedVideoAvailable() const {
  auto* ads = Ads();
  return ads != nullptr && ads->IsRewardedAdLoaded();
}

void WextorBridge::ShowInterstitial() {
  if (auto* ads = Ads()) ads->ShowInterstitial(std::string(INTERSTITIAL_PLACEMENT), [](bool) {}, true);
}

void WextorBridge::ShowAdBreak() {
  auto* ads = Ads();
  if (ads == nullptr) return;
  // When none is ready this call only requests one. It is not shown on loading; a later call has
  // to show it. The soft-launch version below follows the same pattern.
  if (!ads->IsAdBreakReady()) {
    RequestAdBreak();
    return;
  }
  ads->ShowAdBreak(std::string(AD_BREAK_PLACEMENT), [](bool) {}, true);
}

void WextorBridge::ShowInterstitialSoftLaunch() {
  auto* ads = Ads();
  if (ads == nullptr) return;
  if (!ads->IsSoftLaunchAdReady()) {
    RequestAdSoftLaunch();
    return;
  }
  ads->ShowAdSoftLaunch(std::string(SOFT_LAUNCH_PLACEMENT), [](bool) {}, true);
}

void WextorBridge::ShowInterstitialColdStart() {
  // Set before the readiness test, so that a call made too early leaves the wait standing and
  // OnInterstitialAdLoaded can show the advertisement once it loads. No load is requested here;
  // that is RequestColdStartAd's work.
  isWaitToShowAdsColStart = true;
  auto* ads = Ads();
  if (ads == nullptr || !ads->IsColdStartAdReady()) return;
  isWaitToShowAdsColStart = false;
  ads->ShowAdColdStart(std::string(COLD_START_PLACEMENT), [](bool) {}, true);
}

// Ends the wait, so a cold-start advertisement that loads after the timeout does not appear in the
// middle of play.
void WextorBridge::HandleTimeoutColdStart() { isWaitToShowAdsColStart = false; }

void WextorBridge::ShowRewardedAd(std::string_view adPlacement) {
  engine::Log::Info("ShowRewardedAd: " + std::string(adPlacement));
  auto* ads = Ads();
  if (ads == nullptr) return;
  // The reward callback is empty: the game hears of an earned reward through the hub event relayed
  // by OnRewardedAdUserEarned. The closing callback only logs its result.
  ads->ShowRewardedAd(
      std::string(adPlacement), [](std::string, int) {},
      [](bool result) {
        engine::Log::Info(std::string("result: ") + (result ? "True" : "False") + " closed callback ");
      },
      false);
}

void WextorBridge::ShowDebuggerPanel() {
  if (auto* ads = Ads()) ads->ShowDebuggerPanel();
}

}  // namespace Scarrow
