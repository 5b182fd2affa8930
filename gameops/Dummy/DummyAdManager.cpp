/*
 * Keeps the banner and interstitial settings and answers load waits with an immediate failure. A
 * banner refresh raises its event only when a setting really changes, and the three wait methods
 * share one helper that calls back before they return.
 */
#include "gameops/Dummy/DummyAdManager.h"

namespace Plenth::GameOps {

DummyAdManager::DummyAdManager(bool enablePaddingBanner, bool usingAdaptiveBanner, const std::string& bannerAdId,
                               const std::string& interstitialAdId, bool)
    : interstitialAdId_(interstitialAdId),
      _bannerAdId(bannerAdId),
      _isUsingAdaptiveBanner(usingAdaptiveBanner),
      _isPaddingBannerAd(enablePaddingBanner) {}

void DummyAdManager::RefreshBannerConfigs(Text bannerAdId, int paddingX, int paddingY, bool useAdaptiveBanner) {
  // An empty id means "keep the current one", so it counts as unchanged here and is not stored
  // below.
  const bool sameId = bannerAdId.empty() || bannerAdId == _bannerAdId;
  if (sameId && useAdaptiveBanner == _isUsingAdaptiveBanner && paddingX == _bannerPaddingX &&
      paddingY == _bannerPaddingY) {
    return;
  }
  if (!bannerAdId.empty()) _bannerAdId = bannerAdId;
  _bannerPaddingX = paddingX;
  _bannerPaddingY = paddingY;
  _isUsingAdaptiveBanner = useAdaptiveBanner;
  // Raised after the fields are stored, so a handler that reads the getters sees the new values.
  onBannerDidUpdateConfigs_.Invoke();
}

engine::CoroutineHandle DummyAdManager::ReportFailed(const LoadedCallback& callback) {
  // Runs inside the wait call itself, so the caller's callback has finished before the caller
  // receives the empty handle.
  if (callback) callback(false, PollFullscreenAdErrorCode::Failed);
  return {};
}

engine::CoroutineHandle DummyAdManager::WaitForInterstitialAdLoadedAndCallback(LoadedCallback callback, float) {
  return ReportFailed(callback);
}

engine::CoroutineHandle DummyAdManager::WaitForInterstitialAdLoadedAndCallback(Text, LoadedCallback callback, float) {
  return ReportFailed(callback);
}

engine::CoroutineHandle DummyAdManager::WaitForRewardedAdLoadedAndCallback(Text, LoadedCallback callback, float) {
  return ReportFailed(callback);
}

}  // namespace Plenth::GameOps
