/*
 * Turns app configuration into typed settings and lists, with missing values falling back to the
 * defaults of the settings type.
 */
#include "gameops/SdkSettingsFromConfigs.h"

namespace Plenth::GameOps {

// Empty entries are kept, including one after a trailing separator: "a;" gives "a" and an empty
// text. Spaces are not trimmed.
std::vector<std::string> SplitList(const std::string& text) {
  std::vector<std::string> entries;
  if (text.empty()) return entries;
  size_t start = 0;
  while (true) {
    const size_t end = text.find(';', start);
    entries.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return entries;
}

// The mediation brings values outside their range back into it, with one line.
Sdk::HouseAdSettings HouseAdSettingsFrom(const AppConfigs& configs) {
  Sdk::HouseAdSettings settings;
  settings.fillRate = ConfigOr(configs.GetDouble("house_ad_fill_rate", "AdConfig"), settings.fillRate);
  // The float default is widened because ConfigOr needs both arguments to have the same value
  // type.
  settings.latencySeconds = static_cast<float>(
      ConfigOr(configs.GetDouble("house_ad_latency_seconds", "AdConfig"), double{settings.latencySeconds}));
  settings.interstitialCloseDelaySeconds =
      static_cast<float>(ConfigOr(configs.GetDouble("interstitial_close_delay_seconds", "AdConfig"),
                                  double{settings.interstitialCloseDelaySeconds}));
  return settings;
}

}  // namespace Plenth::GameOps
