/*
 * A pure interface through which an ad manager reports banner, interstitial and rewarded events,
 * along with revenue records. The manager holds a plain pointer to the implementation and calls it
 * as events arrive, so the implementation must outlive that registration or be unregistered first.
 * Text arguments are references: an implementation that needs one after the call returns has to
 * copy it.
 */
#pragma once

#include <cstdint>
#include <string>

#include "gameops/AdEnums.h"

namespace Plenth::GameOps {

// Receives every advertisement event of an ad manager; the service hub is the one listener.
class IAdEventsListener {
 public:
  using Text = const std::string&;
  virtual ~IAdEventsListener() = default;

  // LevelPlayAdManager passes the loaded ad's reported revenue as the last argument.
  virtual void OnBannerAdRefresh(Text adPlacement, Text adUnitId, Text adNetwork, float MAXEstValueUSD) = 0;
  virtual void OnBannerAdFailedToLoad(Text adUnitId, Text errorMessage) = 0;
  virtual void OnBannerAdClicked(Text adPlacement, Text adUnitId, Text adNetwork) = 0;
  virtual void OnBannerAdPaid(Text adPlacement, Text adUnitId, Text adNetwork, int64_t value, Text currencyCode,
                              int precision) = 0;
  virtual void OnInterstitialAdStartLoading(Text adUnitId) = 0;
  virtual void OnInterstitialAdLoaded(Text adUnitId, Text adNetwork) = 0;
  // LevelPlayAdManager passes -1 as the estimated value here and in OnRewardedAdUserEarned, so it
  // must not be summed as money.
  virtual void OnInterstitialAdShow(Text placementId, Text adUnitId, Text adNetwork, float MAXEstValueUSD,
                                    VideoAdType adType) = 0;
  virtual void OnInterstitialFailedToDisplay(VideoAdType adType, Text errorMgs) = 0;
  // From LevelPlayAdManager this follows only a play that ended without a show failure; a failed
  // display arrives through OnInterstitialFailedToDisplay instead.
  virtual void OnInterstitialAdClosed(Text placemendId, Text adUnitId, VideoAdType adType) = 0;
  virtual void OnInterstitialAdFailedToLoad(Text adUnitId, Text errorMessage, VideoAdType adType) = 0;
  virtual void OnInterstitialAdClicked(Text placemendId, Text adUnitId, Text adNetwork, VideoAdType adType) = 0;
  virtual void OnInterstitialAdPaid(Text placemendId, Text adUnitId, Text adNetwork, int64_t value, Text currencyCode,
                                    int precision) = 0;
  virtual void OnRewardedAdStartLoading(Text adUnitId) = 0;
  virtual void OnRewardedAdLoaded(Text adUnitId, Text adNetwork) = 0;
  virtual void OnRewardedAdShow(Text placemendId, Text adUnitId, Text adNetwork) = 0;
  // Sent by LevelPlayAdManager just before the caller's own close callback, and only when the
  // video did not fail to show.
  virtual void OnRewardedAdClosed(Text placemendId, Text adUnitId) = 0;
  virtual void OnRewardedAdUserEarned(Text placemendId, Text adUnitId, Text adNetwork, float MAXEstValueUSD) = 0;
  virtual void OnRewardedAdFailedToLoad(Text adUnitId, Text errorMessage) = 0;
  virtual void OnRewardedAdFailedToShow(Text placemendId, Text adUnitId, Text adNetwork) = 0;
  virtual void OnRewardedAdPaid(Text adPlacement, Text adUnitId, Text adNetwork, int64_t value, Text currencyCode,
                                int precision) = 0;
  virtual void OnLogAdRevenue(double revenue, Text networkName, Text adUnitId, Text adPlacement) = 0;
  // LevelPlayAdManager sends this third for each impression, after OnLogAdImpression and
  // OnLogAdRevenue, so adding up revenue across the three would count it three times.
  virtual void OnLogBIAdValueLevelPlay(Text adPlacement, Text adUnitId, Text networkName, double revenue, Text currency,
                                       int precision) = 0;
  virtual void OnLogBIAdValueMAX(Text adFormat, Text adPlacement, Text adUnitId, Text networkName, double revenue,
                                 Text currency, int precision) = 0;
  virtual void OnLogAdImpression(Text adPlatform, Text networkName, Text adUnitId, Text adFormat, Text currency,
                                 double revenue) = 0;
  virtual void OnMaxSdkInterstitialPaid(Text networkName, VideoAdType adType) = 0;
  virtual void OnMaxSdkRewardedAdPaid() = 0;
  virtual void OnMaxSdkBannerPaid() = 0;
};

}  // namespace Plenth::GameOps
