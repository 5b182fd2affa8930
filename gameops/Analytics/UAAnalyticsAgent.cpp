/*
 * Maps advertising hooks to event names and leaves LogEvent itself to a derived class. Showing or
 * clicking a banner or interstitial sends a general event and then one for the format; the ad unit
 * and network are dropped.
 */
#include "gameops/Analytics/UAAnalyticsAgent.h"

namespace Plenth::GameOps {

void UAAnalyticsAgent::LogLoyalUser() { LogEvent("loyal_users"); }

void UAAnalyticsAgent::LogShowBannerAd() {
  LogEvent("show_ad");
  LogEvent("show_banner");
}

void UAAnalyticsAgent::LogShowInterstitialAd() {
  LogEvent("show_ad");
  LogEvent("show_interstitial");
}

void UAAnalyticsAgent::LogBannerAdClicked(std::string_view, std::string_view) {
  LogEvent("click_ad");
  LogEvent("click_banner_ad");
}

void UAAnalyticsAgent::LogInterstitialAdClicked(std::string_view, std::string_view) {
  LogEvent("click_ad");
  LogEvent("click_interstitial_ad");
}

void UAAnalyticsAgent::LogCompleteRewardedAd(std::string_view, std::string_view) { LogEvent("complete_rewarded_ads"); }

}  // namespace Plenth::GameOps
