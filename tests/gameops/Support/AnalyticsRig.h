#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/time/WallClock.h"
#include "gameops/Analytics/AdjustAnalyticsAgent.h"
#include "gameops/Analytics/AnalyticsManager.h"
#include "gameops/Analytics/FirebaseAnalyticsAgent.h"
#include "gameops/sdk/analytics/OfflineAnalyticsService.h"
#include "gameops/sdk/attribution/AttributionService.h"
#include "tests/gameops/Support/EventFileLines.h"
#include "tests/gameops/Support/TestAppService.h"

namespace gameops_test {

// The analytics manager with both real agents over the offline analytics and attribution
// services, in a fresh data folder with a hand-moved wall clock. Each Boot is one run of the
// game: new services and manager on the same preferences and files.
class AnalyticsRig {
 public:
  static constexpr int kSessionTimeout = 300;
  // 2026-03-05 12:00:00 UTC.
  static constexpr int64_t kFirstOpen = 1772712000;

  // Event names the attribution agent has tokens for.
  static std::vector<std::string> TokenNames() {
    return {"open_2nd_session_d1", "open_2nd_session_d2", "loyal_users", "retained_user_day_1",
            "retained_user_day_28", "retained_user_day_30", "finish_1st_game_d1", "finish_2nd_game", "show_ad",
            "view_30_inters_in_3_days", "view_50_inters_in_7_days", "view_75_inters_in_14_days"};
  }

  AnalyticsRig() : clock_(kFirstOpen) {}
  ~AnalyticsRig() { Shutdown(); }

  // Starts a run the way the hub does: services, manager, agents, Start, then a few frames.
  void Boot(bool servicesReady = true) {
    Shutdown();
    folder_.Reopen();
    analyticsLinesAtBoot_ = AnalyticsRecords().size();
    attributionLinesAtBoot_ = AttributionRecords().size();
    hub_ = std::make_unique<TestAppService>();
    analytics_ = std::make_unique<Plenth::GameOps::Sdk::OfflineAnalyticsService>(
        Plenth::GameOps::Sdk::AnalyticsServiceSettings{folder_.Path(), {}});
    Plenth::GameOps::Sdk::AttributionServiceSettings attributionSettings;
    attributionSettings.dataFolder = folder_.Path();
    std::vector<std::string> tokens;
    for (const std::string& name : TokenNames()) {
      tokens.push_back("tok_" + name);
      attributionSettings.eventTokens.emplace_back(name, "tok_" + name);
    }
    attribution_ = std::make_unique<Plenth::GameOps::Sdk::OfflineAttributionService>(std::move(attributionSettings));
    manager_ = std::make_unique<Plenth::GameOps::AnalyticsManager>(kSessionTimeout, *hub_, *analytics_, facts);
    manager_->AddAgent(std::make_shared<Plenth::GameOps::AdjustAnalyticsAgent>("app", TokenNames(), tokens, *hub_,
                                                                               *attribution_));
    manager_->AddAgent(std::make_shared<Plenth::GameOps::FirebaseAnalyticsAgent>(*hub_, *analytics_));
    if (servicesReady) MakeServicesReady();
    manager_->Start();
    hub_->Step(3);
  }

  void MakeServicesReady() {
    attribution_->Start(nullptr);
    hub_->adjustReady = true;
    analytics_->Initialize([this] { hub_->firebaseReady = true; });
  }

  // The app goes to the background and comes back `seconds` later.
  void PauseFor(int64_t seconds) {
    hub_->paused.Invoke(true);
    clock_.Advance(std::chrono::seconds(seconds));
    hub_->paused.Invoke(false);
    hub_->Step();
  }

  // Quits, lets `seconds` pass and starts again.
  void RestartAfter(int64_t seconds) {
    hub_->quit.Invoke();
    clock_.Advance(std::chrono::seconds(seconds));
    Boot();
  }

  void Shutdown() {
    manager_.reset();
    analytics_.reset();
    attribution_.reset();
    hub_.reset();
  }

  std::vector<nlohmann::json> AnalyticsRecords() const {
    return EventFileLines(folder_.Path() / "analytics-events.jsonl");
  }
  std::vector<nlohmann::json> AttributionRecords() const {
    return EventFileLines(folder_.Path() / "attribution-events.jsonl");
  }
  // Analytics events since the last Boot, or all of them.
  std::vector<std::string> AnalyticsEvents(bool sinceBoot = true) const {
    return NamesOfKind(AnalyticsRecords(), "event", sinceBoot ? analyticsLinesAtBoot_ : 0);
  }
  std::vector<std::string> AttributionEvents(bool sinceBoot = true) const {
    return NamesOfKind(AttributionRecords(), "event", sinceBoot ? attributionLinesAtBoot_ : 0);
  }
  // The user properties reported since the last Boot, as "Name=Value".
  std::vector<std::string> UserProperties() const {
    std::vector<std::string> properties;
    const auto records = AnalyticsRecords();
    for (std::size_t i = analyticsLinesAtBoot_; i < records.size(); ++i) {
      if (records[i].value("kind", "") == "user_property") {
        properties.push_back(records[i].value("name", "") + "=" + records[i].value("value", ""));
      }
    }
    return properties;
  }
  // The last analytics event named `name`, or null.
  nlohmann::json LastEvent(const std::string& name) const {
    const auto records = AnalyticsRecords();
    for (auto it = records.rbegin(); it != records.rend(); ++it) {
      if (it->value("kind", "") == "event" && it->value("name", "") == name) return *it;
    }
    return nullptr;
  }

  Plenth::GameOps::AnalyticsManager& Manager() { return *manager_; }
  TestAppService& Hub() { return *hub_; }
  engine::ManualWallClock& Clock() { return clock_; }
  const std::filesystem::path& Folder() const { return folder_.Path(); }

  Plenth::GameOps::AnalyticsManager::DeviceFacts facts;

 private:
  TestDataFolder folder_;
  engine::ManualWallClock clock_;
  std::unique_ptr<TestAppService> hub_;
  std::unique_ptr<Plenth::GameOps::Sdk::OfflineAnalyticsService> analytics_;
  std::unique_ptr<Plenth::GameOps::Sdk::OfflineAttributionService> attribution_;
  std::unique_ptr<Plenth::GameOps::AnalyticsManager> manager_;
  std::size_t analyticsLinesAtBoot_ = 0;
  std::size_t attributionLinesAtBoot_ = 0;
};

}  // namespace gameops_test
