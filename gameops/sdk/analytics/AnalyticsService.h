#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "gameops/sdk/analytics/AnalyticsServiceSettings.h"
#include "gameops/sdk/analytics/IAnalyticsService.h"
#include "gameops/sdk/collector/EventRecorder.h"

namespace Plenth::GameOps::Sdk {

// The analytics service of ours: every event, screen view and user property goes to
// "analytics-events.jsonl" in the data folder and, with a collector URL, through the queue on
// disk to the collector. Ready on the frame after Initialize, once the queue is read. Each
// event taken shows on the event stream as "analytics_event" with its name.
class AnalyticsService : public IAnalyticsService {
 public:
  static constexpr const char* kName = "analytics";
  static constexpr const char* kTag = "[Analytics]";

  explicit AnalyticsService(AnalyticsServiceSettings settings);
  ~AnalyticsService() override;

  void Initialize(std::function<void()> onReady) override;
  bool IsReady() const override { return ready_; }

  void LogEvent(std::string_view name) override;
  void LogEvent(std::string_view name, const AnalyticsParameters& parameters) override;
  void LogScreenView(std::string_view screenName, std::string_view screenClass) override;
  void SetUserProperty(std::string_view name, std::string_view value) override;

  void Poll() override;
  void Flush() override;

  // Null before Initialize.
  EventRecorder* Recorder() { return recorder_.get(); }

 protected:
  // Without a collector: the offline service.
  AnalyticsService(AnalyticsServiceSettings settings, bool offline);

 private:
  void Take(nlohmann::json record);
  void BecomeReady(std::function<void()> onReady);

  AnalyticsServiceSettings settings_;
  std::unique_ptr<EventRecorder> recorder_;
  // Calls made before the service is ready, in order.
  std::vector<nlohmann::json> pending_;
  bool initializing_ = false;
  bool ready_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Plenth::GameOps::Sdk
