/*
 * Builds the analytics and attribution services from the app configuration. Both builders read
 * their collector through CollectorSettingsFrom, which takes the address from the caller's key but
 * uses the same batch size and queue cap keys for either service. An empty address selects the
 * offline service. Attribution also reads an app token and joins two lists into pairs of event
 * name and token.
 */
#include "gameops/Analytics/AnalyticsServiceFactory.h"

#include <algorithm>
#include <utility>

#include "gameops/sdk/analytics/AnalyticsService.h"
#include "gameops/sdk/analytics/OfflineAnalyticsService.h"
#include "gameops/sdk/attribution/AttributionService.h"

namespace Plenth::GameOps {
namespace {

constexpr const char* kAnalytics = "Analytics";
constexpr const char* kAdjust = "Adjust";

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

}  // namespace

std::vector<std::string> SplitConfigList(const std::string& list) {
  std::vector<std::string> entries;
  std::size_t start = 0;
  while (start <= list.size()) {
    // Without a further ';' find returns npos, which min turns into the end of the text. For "a;
    // ;b" the pieces are "a", a blank that is dropped, and "b"; start then becomes 6, past the
    // size of 5, and the loop ends.
    const std::size_t end = std::min(list.find(';', start), list.size());
    std::string entry = Trimmed(list.substr(start, end - start));
    if (!entry.empty()) entries.push_back(std::move(entry));
    start = end + 1;
  }
  return entries;
}

Sdk::CollectorSettings CollectorSettingsFrom(const AppConfigs& configs, const std::string& urlKey) {
  Sdk::CollectorSettings settings;
  settings.url = Trimmed(configs.GetString(urlKey, kAnalytics).value_or(""));
  // Zero and negative settings are raised to 1; an unset or unreadable one falls back to the
  // default in CollectorSettings.
  settings.batchSize = std::max(1, configs.GetInt("analytics_batch_size", kAnalytics).value_or(settings.batchSize));
  settings.queueCap = std::max(1, configs.GetInt("analytics_queue_cap", kAnalytics).value_or(settings.queueCap));
  return settings;
}

std::unique_ptr<Sdk::IAnalyticsService> CreateAnalyticsService(const AppConfigs& configs,
                                                               const std::filesystem::path& dataFolder) {
  Sdk::AnalyticsServiceSettings settings{dataFolder, CollectorSettingsFrom(configs, "analytics_collector_url")};
  // The address is already trimmed, so one made of blanks alone also counts as unset.
  if (settings.collector.url.empty()) return std::make_unique<Sdk::OfflineAnalyticsService>(std::move(settings));
  return std::make_unique<Sdk::AnalyticsService>(std::move(settings));
}

std::unique_ptr<Sdk::IAttributionService> CreateAttributionService(const AppConfigs& configs,
                                                                   const std::filesystem::path& dataFolder) {
  Sdk::AttributionServiceSettings settings;
  settings.dataFolder = dataFolder;
  settings.collector = CollectorSettingsFrom(configs, "attribution_collector_url");
  settings.appToken = configs.GetString("android_app_token", kAdjust).value_or("");
  const auto names = SplitConfigList(configs.GetString("event_names", kAdjust).value_or(""));
  const auto tokens = SplitConfigList(configs.GetString("android_event_tokens", kAdjust).value_or(""));
  // Names and tokens pair up by position; with 3 names and 2 tokens the third name is left out.
  for (std::size_t i = 0; i < std::min(names.size(), tokens.size()); ++i) settings.eventTokens.emplace_back(names[i], tokens[i]);
  if (settings.collector.url.empty()) return std::make_unique<Sdk::OfflineAttributionService>(std::move(settings));
  return std::make_unique<Sdk::AttributionService>(std::move(settings));
}

}  // namespace Plenth::GameOps
