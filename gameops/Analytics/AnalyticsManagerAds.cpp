/*
 * Turns ad impressions, clicks, values and failures into analytics events while keeping the daily
 * ad numbers and the running USD sums. Where an event concerns a counted ad, the counters are
 * updated and stored first, and the parameters are then built from the new figures, so the event
 * includes the ad it reports. The detailed events go to the agents that are not UA agents;
 * impressions and clicks are then also announced to every agent through a dedicated call.
 * Interstitial and rewarded events carry the number the caller saw before the ad, which keeps
 * several events about one ad from counting it more than once.
 */
#include <algorithm>
#include <cctype>

#include "engine/platform/PlayerPrefs.h"
#include "gameops/Analytics/AnalyticsManager.h"

namespace Plenth::GameOps {
namespace {

// An empty placement is sent as the text "null", so the parameter is present and never blank.
std::string PlacementOrEmpty(std::string_view placement) {
  return placement.empty() ? AnalyticsManager::AD_PLACEMENT_EMPTY : std::string(placement);
}

// Accepts any letter case, such as "usd" or "Usd". The length test comes first, so the three index
// reads stay in range, and the casts are needed because tolower is undefined for negative char
// values.
bool IsUsd(std::string_view currency) {
  return currency.size() == 3 && std::tolower(static_cast<unsigned char>(currency[0])) == 'u' &&
         std::tolower(static_cast<unsigned char>(currency[1])) == 's' &&
         std::tolower(static_cast<unsigned char>(currency[2])) == 'd';
}

}  // namespace

// Copies the views into strings, so the parameters do not depend on the caller's text. The
// placement is not included; each caller appends it.
Parameters AnalyticsManager::AdParameters(std::string_view adPlatform, std::string_view adFormat,
                                          std::string_view adUnitId, std::string_view adNetwork, int adNumber) const {
  return {{"ad_platform", std::string(adPlatform)},
          {"ad_format", std::string(adFormat)},
          {"ad_platform_unit_id", std::string(adUnitId)},
          {"ad_source", std::string(adNetwork)},
          {"ad_number", adNumber}};
}

void AnalyticsManager::SendImpression(std::string_view adPlatform, std::string_view adFormat,
                                      std::string_view adPlacement, std::string_view adUnitId,
                                      std::string_view adNetwork, int adNumber, float value) {
  Parameters parameters = AdParameters(adPlatform, adFormat, adUnitId, adNetwork, adNumber);
  parameters.emplace_back("ad_placement", PlacementOrEmpty(adPlacement));
  if (value >= 0.0f) {
    parameters.emplace_back("est_value_usd", value);
    parameters.emplace_back("cum_value_usd", _adCumSumValueUSD);
  }
  TrackEventWithParameters("bi_ad_impression", parameters, false);
}

// The amount is sent in its own currency, and est_value_usd is added only when that is USD.
// cum_value_usd is always present; for another currency it is the sum as it stood, since the
// amount was not added.
void AnalyticsManager::SendAdValue(std::string_view adPlatform, std::string_view adFormat,
                                   std::string_view adPlacement, std::string_view adUnitId,
                                   std::string_view adNetwork, int adNumber, float estimatedValue,
                                   std::string_view currency, int precisionType, bool inUsd) {
  Parameters parameters = AdParameters(adPlatform, adFormat, adUnitId, adNetwork, adNumber);
  parameters.emplace_back("estimated_value", estimatedValue);
  parameters.emplace_back("est_value_currency", std::string(currency));
  parameters.emplace_back("precision_type", precisionType);
  parameters.emplace_back("cum_value_usd", _adCumSumValueUSD);
  parameters.emplace_back("ad_placement", PlacementOrEmpty(adPlacement));
  if (inUsd) parameters.emplace_back("est_value_usd", estimatedValue);
  TrackEventWithParameters("bi_ad_value", parameters, false);
}

// Reports revenue in the given currency without touching the ad numbers or USD sums, so it can be
// called alongside the other impression methods without changing their figures.
void AnalyticsManager::LogAdImpression(std::string_view adPlatform, std::string_view adNetwork,
                                       std::string_view adUnitName, std::string_view adFormat,
                                       std::string_view currency, double revenue) {
  const Parameters parameters = {{"ad_platform", std::string(adPlatform)}, {"ad_source", std::string(adNetwork)},
                                 {"ad_unit_name", std::string(adUnitName)}, {"ad_format", std::string(adFormat)},
                                 {"currency", std::string(currency)},       {"value", revenue}};
  TrackEventWithParameters("ad_impression", parameters, false);
}

// Goes to UA agents alone and, like the call above, leaves the counters as they are.
void AnalyticsManager::LogAdRevenue(double revenue, std::string_view networkName, std::string_view adUnitId,
                                    std::string_view adPlacement) {
  ForEachAgent(Agents::UA,
               [&](IAnalyticsAgent& agent) { agent.LogAdRevenue(revenue, networkName, adUnitId, adPlacement); });
}

// A failed request showed no ad, so no ad number is raised or sent.
void AnalyticsManager::LogBIAdRequestFailed(std::string_view adPlatform, std::string_view adFormat,
                                            std::string_view adUnitId, std::string_view errorMessage) {
  const Parameters parameters = {{"ad_platform", std::string(adPlatform)},
                                 {"ad_format", std::string(adFormat)},
                                 {"ad_platform_unit_id", std::string(adUnitId)},
                                 {"error_message", std::string(errorMessage)}};
  TrackEventWithParameters("bi_ad_request_failed", parameters, false);
}

// --- Banner

void AnalyticsManager::LogBIAdImpressionBanner(std::string_view adPlatform, std::string_view adPlacement,
                                               std::string_view adUnitId, std::string_view adNetwork,
                                               float MAXEstValueUSD) {
  // Each banner impression counts as a new ad; there is no previous number to compare as there is
  // for the other formats.
  SetBannerAdNumber(_bannerAdViewNumberToday + 1);
  // A negative estimate leaves the sums alone. Otherwise the amount goes into both the banner sum
  // and the overall one, which have to grow together.
  if (MAXEstValueUSD >= 0.0f) {
    SetCumValues(_bannerCumValueUSD + MAXEstValueUSD, _interstitialCumValueUSD, _rewardedCumValueUSD,
                 _adCumSumValueUSD + MAXEstValueUSD);
  }
  engine::PlayerPrefs::Save();
  SendImpression(adPlatform, AD_FORMAT_BANNER, adPlacement, adUnitId, adNetwork, _bannerAdViewNumberToday,
                 MAXEstValueUSD);
  ForEachAgent(Agents::All, [](IAnalyticsAgent& agent) { agent.LogShowBannerAd(); });
}

// Does not raise the count: a click carries the number of the latest banner impression counted
// today.
void AnalyticsManager::LogBIAdClickBanner(std::string_view adPlatform, std::string_view adPlacement,
                                          std::string_view adUnitId, std::string_view adNetwork) {
  Parameters parameters = AdParameters(adPlatform, AD_FORMAT_BANNER, adUnitId, adNetwork, _bannerAdViewNumberToday);
  parameters.emplace_back("ad_placement", PlacementOrEmpty(adPlacement));
  TrackEventWithParameters("bi_ad_click", parameters, false);
  ForEachAgent(Agents::All, [&](IAnalyticsAgent& agent) { agent.LogBannerAdClicked(adUnitId, adNetwork); });
}

void AnalyticsManager::LogBIAdValueBanner(std::string_view adPlatform, std::string_view adPlacement,
                                          std::string_view adUnitId, std::string_view adNetwork, float estimatedValue,
                                          std::string_view currency, int precisionType) {
  const bool inUsd = IsUsd(currency);
  // The sums are in USD and nothing here converts, so amounts in other currencies stay out of
  // them.
  if (inUsd) {
    SetCumValues(_bannerCumValueUSD + estimatedValue, _interstitialCumValueUSD, _rewardedCumValueUSD,
                 _adCumSumValueUSD + estimatedValue);
  }
  SendAdValue(adPlatform, AD_FORMAT_BANNER, adPlacement, adUnitId, adNetwork, _bannerAdViewNumberToday,
              estimatedValue, currency, precisionType, inUsd);
}

// --- Interstitial

void AnalyticsManager::LogBIAdImpressionInterstitial(std::string_view adPlatform, std::string_view adPlacement,
                                                     std::string_view adUnitId, std::string_view adNetwork,
                                                     int prevAdNumber, float MAXEstValueUSD) {
  // Whichever event about an ad comes first raises the count. With the count at 4 and prevAdNumber
  // 4 it becomes 5; a later click or value for the same ad still passes 4, which no longer
  // matches, so the count stays 5.
  SetInterstitialAdNumber(CountedAdNumber(_interstitialAdViewNumberToday, prevAdNumber));
  if (MAXEstValueUSD >= 0.0f) {
    SetCumValues(_bannerCumValueUSD, _interstitialCumValueUSD + MAXEstValueUSD, _rewardedCumValueUSD,
                 _adCumSumValueUSD + MAXEstValueUSD);
  }
  engine::PlayerPrefs::Save();
  SendImpression(adPlatform, AD_FORMAT_INTERSTITIAL, adPlacement, adUnitId, adNetwork,
                 _interstitialAdViewNumberToday, MAXEstValueUSD);
  ForEachAgent(Agents::All, [](IAnalyticsAgent& agent) { agent.LogShowInterstitialAd(); });
  // Runs on each impression call, whatever prevAdNumber was, and feeds a lifetime count that the
  // daily reset leaves alone.
  CheckInterstitialViewCount();
}

void AnalyticsManager::LogBIAdClickInterstitial(std::string_view adPlatform, std::string_view adPlacement,
                                                std::string_view adUnitId, std::string_view adNetwork,
                                                int prevAdNumber) {
  // Comes before the parameters are built, so a click that arrives ahead of its impression already
  // carries the new ad number.
  SetInterstitialAdNumber(CountedAdNumber(_interstitialAdViewNumberToday, prevAdNumber));
  Parameters parameters =
      AdParameters(adPlatform, AD_FORMAT_INTERSTITIAL, adUnitId, adNetwork, _interstitialAdViewNumberToday);
  parameters.emplace_back("ad_placement", PlacementOrEmpty(adPlacement));
  TrackEventWithParameters("bi_ad_click", parameters, false);
  ForEachAgent(Agents::All, [&](IAnalyticsAgent& agent) { agent.LogInterstitialAdClicked(adUnitId, adNetwork); });
}

void AnalyticsManager::LogBIAdValueInterstitial(std::string_view adPlatform, std::string_view adPlacement,
                                                std::string_view adUnitId, std::string_view adNetwork,
                                                int prevAdNumber, float estimatedValue, std::string_view currency,
                                                int precisionType) {
  SetInterstitialAdNumber(CountedAdNumber(_interstitialAdViewNumberToday, prevAdNumber));
  const bool inUsd = IsUsd(currency);
  if (inUsd) {
    SetCumValues(_bannerCumValueUSD, _interstitialCumValueUSD + estimatedValue, _rewardedCumValueUSD,
                 _adCumSumValueUSD + estimatedValue);
  }
  SendAdValue(adPlatform, AD_FORMAT_INTERSTITIAL, adPlacement, adUnitId, adNetwork, _interstitialAdViewNumberToday,
              estimatedValue, currency, precisionType, inUsd);
}

void AnalyticsManager::CheckInterstitialViewCount() {
  SetInterstitialAdViewCount(_interstitialAdViewCount + 1);
  const double days = DaysSinceFirstOpen();
  const struct {
    int count;
    int days;
  } milestones[] = {{30, 3}, {50, 7}, {75, 14}};
  for (const auto& milestone : milestones) {
    // The count rises by one per call, so equality meets each milestone once. The 30th view 2.9
    // days after the first open sends "view_30_inters_in_3_days"; at 3.1 days nothing is sent, and
    // that milestone does not come up again.
    if (_interstitialAdViewCount == milestone.count && days <= milestone.days) {
      TrackUAEvent("view_" + std::to_string(milestone.count) + "_inters_in_" + std::to_string(milestone.days) +
                   "_days");
    }
  }
}

// --- Rewarded

void AnalyticsManager::LogBIAdImpressionRewarded(std::string_view adPlatform, std::string_view adPlacement,
                                                 std::string_view adUnitId, std::string_view adNetwork,
                                                 int prevAdNumber, float MAXEstValueUSD) {
  // Same counting rule as for interstitials, applied to the rewarded number.
  SetRewardedAdNumber(CountedAdNumber(_rewardedAdViewNumberToday, prevAdNumber));
  if (MAXEstValueUSD >= 0.0f) {
    SetCumValues(_bannerCumValueUSD, _interstitialCumValueUSD, _rewardedCumValueUSD + MAXEstValueUSD,
                 _adCumSumValueUSD + MAXEstValueUSD);
  }
  engine::PlayerPrefs::Save();
  SendImpression(adPlatform, AD_FORMAT_REWARDED, adPlacement, adUnitId, adNetwork, _rewardedAdViewNumberToday,
                 MAXEstValueUSD);
  // Agents are told of a completed rewarded ad from this impression call; the value call below
  // does not announce it.
  ForEachAgent(Agents::All, [&](IAnalyticsAgent& agent) { agent.LogCompleteRewardedAd(adUnitId, adNetwork); });
}

void AnalyticsManager::LogBIAdValueRewarded(std::string_view adPlatform, std::string_view adPlacement,
                                            std::string_view adUnitId, std::string_view adNetwork, int prevAdNumber,
                                            float estimatedValue, std::string_view currency, int precisionType) {
  // A value may arrive before or after its impression; either way the ad is counted once and both
  // events carry the same number, as long as no other ad or daily reset comes between them.
  SetRewardedAdNumber(CountedAdNumber(_rewardedAdViewNumberToday, prevAdNumber));
  const bool inUsd = IsUsd(currency);
  if (inUsd) {
    SetCumValues(_bannerCumValueUSD, _interstitialCumValueUSD, _rewardedCumValueUSD + estimatedValue,
                 _adCumSumValueUSD + estimatedValue);
  }
  SendAdValue(adPlatform, AD_FORMAT_REWARDED, adPlacement, adUnitId, adNetwork, _rewardedAdViewNumberToday,
              estimatedValue, currency, precisionType, inUsd);
}

}  // namespace Plenth::GameOps
