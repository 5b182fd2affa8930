#include "gameops/SdkSettingsFromConfigs.h"

namespace Plenth::GameOps {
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

Sdk::HouseAdSettings HouseAdSettingsFrom(const AppConfigs& configs) {
  Sdk::HouseAdSettings settings;
  if (auto fill = configs.GetDouble("house_ad_fill_rate", "AdConfig"); fill && *fill >= 0.0 && *fill <= 1.0) {
    settings.fillRate = *fill;
  }
  if (auto latency = configs.GetDouble("house_ad_latency_seconds", "AdConfig"); latency && *latency >= 0.0) {
    settings.latencySeconds = static_cast<float>(*latency);
  }
  if (auto delay = configs.GetDouble("interstitial_close_delay_seconds", "AdConfig"); delay && *delay >= 0.0) {
    settings.interstitialCloseDelaySeconds = static_cast<float>(*delay);
  }
  return settings;
}

}  // namespace Plenth::GameOps
