// The hub as the advertisement manager's one listener: each call becomes analytics and one of
// the hub's own events. Calls that may come from another thread go to the main thread first.
#include <string>

#include "engine/platform/NetworkReachability.h"
#include "gameops/Analytics/AnalyticsManager.h"
#include "gameops/PlenthApp.h"

namespace Plenth::GameOps {
namespace {

// Paid values arrive as 64-bit integers in millionths of a currency unit: 2500000 stands for 2.5.
constexpr double kMicros = 1000000.0;

}  // namespace

// The analytics pointer is read when the queued action runs, not when the ad event arrives.
// Without analytics the log is skipped, but the hub's event is still raised.
void PlenthApp::OnBannerAdRefresh(Text adPlacement, Text adUnitId, Text adNetwork, float MAXEstValueUSD) {
  RunOnMainThread([this, adPlacement, adUnitId, adNetwork, MAXEstValueUSD] {
    if (auto* analytics = _analyticsManager.get()) {
      analytics->LogBIAdImpressionBanner(AdPlatform, adPlacement, adUnitId, adNetwork, MAXEstValueUSD);
    }
    evtBannerAdRefresh.Invoke(adUnitId, adNetwork);
  });
}

void PlenthApp::OnBannerAdFailedToLoad(Text adUnitId, Text errorMessage) {
  RunOnMainThread([this, adUnitId, errorMessage] {
    // Checked when the action runs on the main thread. While the network is unreachable a failed
    // load is neither logged nor announced, so subscribers must not count on hearing of each
    // failure.
    if (!engine::NetworkReachability::IsReachable()) return;
    if (auto* analytics = _analyticsManager.get()) {
      analytics->LogBIAdRequestFailed(AdPlatform, "banner", adUnitId, errorMessage);
    }
    evtBannerAdFailedToLoad.Invoke(adUnitId);
  });
}

// Runs directly on the calling thread, so the subscribers have finished before this returns; a
// banner refresh is queued instead.
void PlenthApp::OnBannerAdClicked(Text adPlacement, Text adUnitId, Text adNetwork) {
  if (auto* analytics = _analyticsManager.get()) {
    analytics->LogBIAdClickBanner(AdPlatform, adPlacement, adUnitId, adNetwork);
  }
  evtBannerAdClicked.Invoke(adUnitId, adNetwork);
}

void PlenthApp::OnBannerAdPaid(Text adPlacement, Text adUnitId, Text adNetwork, int64_t value, Text currencyCode,
                               int precision) {
  RunOnMainThread([this, adPlacement, adUnitId, adNetwork, value, currencyCode, precision] {
    if (auto* analytics = _analyticsManager.get()) {
      // Divided as double before narrowing to float: 1234567 becomes about 1.234567, where an
      // integer division would give 1. The precision argument is passed on unchanged.
      analytics->LogBIAdValueBanner(AdPlatform, adPlacement, adUnitId, adNetwork,
                                    static_cast<float>(static_cast<double>(value) / kMicros), currencyCode, precision);
    }
  });
}

// Raises the event at once and logs nothing.
void PlenthApp::OnInterstitialAdStartLoading(Text adUnitId) { evtInterstitialAdStartLoading.Invoke(adUnitId); }

void PlenthApp::OnInterstitialAdLoaded(Text adUnitId, Text adNetwork) {
  evtInterstitialAdLoaded.Invoke(adUnitId, adNetwork);
}

void PlenthApp::OnInterstitialAdShow(Text placementId, Text adUnitId, Text adNetwork, float MAXEstValueUSD,
                                     VideoAdType adType) {
  RunOnMainThread([this, placementId, adUnitId, adNetwork, MAXEstValueUSD, adType] {
    if (auto* analytics = _analyticsManager.get()) {
      // The number is the hub's own copy, which OnInterstitialAdClosed refreshes from analytics;
      // the show itself does not advance it here.
      analytics->LogBIAdImpressionInterstitial(AdPlatform, placementId, adUnitId, adNetwork, _interstitialAdNumber,
                                               MAXEstValueUSD);
    }
    evtInterstitialAdShow.Invoke(placementId, adUnitId, adNetwork, adType);
  });
}

// Queued for the main thread like the other interstitial failures, but with no reachability test
// and no analytics call: a failed display is announced even when offline.
void PlenthApp::OnInterstitialFailedToDisplay(VideoAdType adType, Text errorMgs) {
  RunOnMainThread([this, adType, errorMgs] { evtInterstitialFailedToDisplay.Invoke(adType, errorMgs); });
}

void PlenthApp::OnInterstitialAdClosed(Text, Text, VideoAdType adType) {
  // Refreshes the copy before the event, so a subscriber that starts the next interstitial from
  // its handler already works with the new number. Without analytics the old number stays.
  if (auto* analytics = _analyticsManager.get()) _interstitialAdNumber = analytics->InterstitialAdNumber();
  evtInterstitialAdClosed.Invoke(adType);
}

// Same rule as for banners: when the network is unreachable at the time the action runs, both the
// log and the event are left out.
void PlenthApp::OnInterstitialAdFailedToLoad(Text adUnitId, Text errorMessage, VideoAdType adType) {
  RunOnMainThread([this, adUnitId, errorMessage, adType] {
    if (!engine::NetworkReachability::IsReachable()) return;
    if (auto* analytics = _analyticsManager.get()) {
      analytics->LogBIAdRequestFailed(AdPlatform, "interstitial", adUnitId, errorMessage);
    }
    evtInterstitialAdFailedToLoad.Invoke(adUnitId, adType);
  });
}

void PlenthApp::OnInterstitialAdClicked(Text placemendId, Text adUnitId, Text adNetwork, VideoAdType adType) {
  RunOnMainThread([this, placemendId, adUnitId, adNetwork, adType] {
    if (auto* analytics = _analyticsManager.get()) {
      // The number is read when the action runs. Closing is handled directly, so a click still
      // queued at that moment is logged with the refreshed number.
      analytics->LogBIAdClickInterstitial(AdPlatform, placemendId, adUnitId, adNetwork, _interstitialAdNumber);
    }
    evtInterstitialAdClicked.Invoke(placemendId, adUnitId, adNetwork, adType);
  });
}

// Logs the paid value with the hub's current interstitial number and raises no event;
// evtInterstitialPaid comes from OnMaxSdkInterstitialPaid. A value of 500000 is logged as 0.5.
void PlenthApp::OnInterstitialAdPaid(Text placemendId, Text adUnitId, Text adNetwork, int64_t value, Text currencyCode,
                                     int precision) {
  RunOnMainThread([this, placemendId, adUnitId, adNetwork, value, currencyCode, precision] {
    if (auto* analytics = _analyticsManager.get()) {
      analytics->LogBIAdValueInterstitial(AdPlatform, placemendId, adUnitId, adNetwork, _interstitialAdNumber,
                                          static_cast<float>(static_cast<double>(value) / kMicros), currencyCode,
                                          precision);
    }
  });
}

void PlenthApp::OnRewardedAdStartLoading(Text adUnitId) { evtRewardedAdStartLoading.Invoke(adUnitId); }

void PlenthApp::OnRewardedAdLoaded(Text adUnitId, Text adNetwork) { evtRewardedAdLoaded.Invoke(adUnitId, adNetwork); }

// Announces the show without logging; the rewarded impression is logged in OnRewardedAdUserEarned.
void PlenthApp::OnRewardedAdShow(Text placemendId, Text adUnitId, Text adNetwork) {
  evtRewardedAdShow.Invoke(placemendId, adUnitId, adNetwork);
}

void PlenthApp::OnRewardedAdClosed(Text, Text) {
  // Works as for interstitials: the copy is brought up to date first, then subscribers hear of the
  // closing. The placement and ad unit id are not passed on.
  if (auto* analytics = _analyticsManager.get()) _rewardedAdNumber = analytics->RewardedAdNumber();
  evtRewardedAdClosed.Invoke();
}

void PlenthApp::OnRewardedAdFailedToLoad(Text adUnitId, Text errorMessage) {
  RunOnMainThread([this, adUnitId, errorMessage] {
    // An offline failure ends here, before the log and the event. Code that retries on
    // evtRewardedAdFailedToLoad therefore gets no signal for it.
    if (!engine::NetworkReachability::IsReachable()) return;
    if (auto* analytics = _analyticsManager.get()) {
      analytics->LogBIAdRequestFailed(AdPlatform, "rewarded", adUnitId, errorMessage);
    }
    evtRewardedAdFailedToLoad.Invoke(adUnitId);
  });
}

// Raised directly, whether or not the network is reachable, and without an analytics entry.
void PlenthApp::OnRewardedAdFailedToShow(Text placemendId, Text adUnitId, Text adNetwork) {
  evtRewardedAdFailedToShow.Invoke(placemendId, adUnitId, adNetwork);
}

void PlenthApp::OnRewardedAdUserEarned(Text placemendId, Text adUnitId, Text adNetwork, float MAXEstValueUSD) {
  RunOnMainThread([this, placemendId, adUnitId, adNetwork, MAXEstValueUSD] {
    if (auto* analytics = _analyticsManager.get()) {
      // The impression is tied to the earned reward, not to the start of the video, and is logged
      // before the event so that it precedes whatever subscribers log in response.
      analytics->LogBIAdImpressionRewarded(AdPlatform, placemendId, adUnitId, adNetwork, _rewardedAdNumber,
                                           MAXEstValueUSD);
    }
    evtRewardedAdUserEarned.Invoke(placemendId, adUnitId, adNetwork);
  });
}

void PlenthApp::OnRewardedAdPaid(Text adPlacement, Text adUnitId, Text adNetwork, int64_t value, Text currencyCode,
                                 int precision) {
  RunOnMainThread([this, adPlacement, adUnitId, adNetwork, value, currencyCode, precision] {
    if (auto* analytics = _analyticsManager.get()) {
      // Uses the rewarded number as it stands when the action runs, and scales the value from
      // millionths as the other paid events do.
      analytics->LogBIAdValueRewarded(AdPlatform, adPlacement, adUnitId, adNetwork, _rewardedAdNumber,
                                      static_cast<float>(static_cast<double>(value) / kMicros), currencyCode,
                                      precision);
    }
  });
}

void PlenthApp::OnLogAdRevenue(double revenue, Text networkName, Text adUnitId, Text adPlacement) {
  RunOnMainThread([this, revenue, networkName, adUnitId, adPlacement] {
    if (auto* analytics = _analyticsManager.get()) analytics->LogAdRevenue(revenue, networkName, adUnitId, adPlacement);
  });
}

// Takes the ad format from the ad unit id, by a case-sensitive search: "main_interstitial" is
// logged as an interstitial, while an id with none of the three words is not logged. It runs on
// the calling thread.
void PlenthApp::OnLogBIAdValueLevelPlay(Text adPlacement, Text adUnitId, Text networkName, double revenue,
                                        Text currency, int precision) {
  auto* analytics = _analyticsManager.get();
  if (analytics == nullptr) return;
  // Narrowed without division: unlike the paid events, this revenue is not scaled from millionths.
  const float value = static_cast<float>(revenue);
  if (adUnitId.find("banner") != std::string::npos) {
    analytics->LogBIAdValueBanner(AdPlatform, adPlacement, adUnitId, networkName, value, currency, precision);
  }
  if (adUnitId.find("interstitial") != std::string::npos) {
    analytics->LogBIAdValueInterstitial(AdPlatform, adPlacement, adUnitId, networkName, _interstitialAdNumber, value,
                                        currency, precision);
  }
  if (adUnitId.find("rewarded_video") != std::string::npos) {
    analytics->LogBIAdValueRewarded(AdPlatform, adPlacement, adUnitId, networkName, _rewardedAdNumber, value, currency,
                                    precision);
  }
}

void PlenthApp::OnLogBIAdValueMAX(Text, Text, Text, Text, double, Text, int) {}

// Passes on the caller's platform name instead of the AdPlatform constant used by the banner,
// interstitial and rewarded logs, and raises no event.
void PlenthApp::OnLogAdImpression(Text adPlatform, Text networkName, Text adUnitId, Text adFormat, Text currency,
                                  double revenue) {
  RunOnMainThread([this, adPlatform, networkName, adUnitId, adFormat, currency, revenue] {
    if (auto* analytics = _analyticsManager.get()) {
      analytics->LogAdImpression(adPlatform, networkName, adUnitId, adFormat, currency, revenue);
    }
  });
}

// Tells subscribers of the payment without the amount and without logging; they get the network
// name and the ad type.
void PlenthApp::OnMaxSdkInterstitialPaid(Text networkName, VideoAdType adType) {
  evtInterstitialPaid.Invoke(networkName, adType);
}
// This event and the banner one below carry no arguments, so subscribers learn only that a payment
// took place.
void PlenthApp::OnMaxSdkRewardedAdPaid() { evtRewardedAdPaid.Invoke(); }
void PlenthApp::OnMaxSdkBannerPaid() { evtBannerPaid.Invoke(); }

}  // namespace Plenth::GameOps
