/*
 * Every call becomes a JSON record that passes through Take. Until the service is ready, Take
 * holds records in pending_; BecomeReady, posted to the main thread by Initialize, replays them in
 * order, and from then on they go straight to the recorder. Poll and Flush only pass the call on
 * to the recorder.
 */
#include "gameops/sdk/analytics/AnalyticsService.h"

#include <utility>

#include "engine/core/MainThreadQueue.h"
#include "engine/diagnostics/EventStream.h"
#include "engine/time/WallClock.h"

namespace Plenth::GameOps::Sdk {

AnalyticsService::AnalyticsService(AnalyticsServiceSettings settings) : settings_(std::move(settings)) {}

AnalyticsService::AnalyticsService(AnalyticsServiceSettings settings, bool offline) : settings_(std::move(settings)) {
  // The URL is cleared before Initialize hands the collector settings to the recorder.
  if (offline) settings_.collector.url.clear();
}

AnalyticsService::~AnalyticsService() {
  *alive_ = false;
  Flush();
}

void AnalyticsService::Initialize(std::function<void()> onReady) {
  // A repeated call does nothing, and its onReady is not kept.
  if (initializing_ || ready_) return;
  initializing_ = true;
  recorder_ = std::make_unique<EventRecorder>(settings_.dataFolder, kName, settings_.collector, kTag);
  std::weak_ptr<bool> alive = alive_;
  engine::MainThreadQueue::Post([this, alive, onReady = std::move(onReady)]() mutable {
    // alive_ is the sole owner of the flag, so the weak pointer expires when this object is
    // destroyed. Without this test the posted task would then use a dead object.
    if (alive.expired()) return;
    BecomeReady(std::move(onReady));
  });
}

void AnalyticsService::BecomeReady(std::function<void()> onReady) {
  // Set before the replay; otherwise Take would put each record back into pending_.
  ready_ = true;
  std::vector<nlohmann::json> pending = std::move(pending_);
  pending_.clear();
  for (auto& record : pending) Take(std::move(record));
  // Runs after the replay, so whatever onReady logs comes behind the earlier calls.
  if (onReady) onReady();
}

void AnalyticsService::Take(nlohmann::json record) {
  if (!ready_) {
    // Stamped with the time of the call, since the recorder sees the record only later.
    record["time"] = engine::WallClock::UnixSeconds();
    pending_.push_back(std::move(record));
    return;
  }
  // User properties are recorded but not shown on the stream. A held-back event shows when it is
  // replayed, not when it was logged.
  if (record["kind"] == "event" && engine::EventStream::IsHeard()) {
    engine::EventStream::Emit("analytics_event", {{"name", ValidUtf8(record["name"].get<std::string>())}});
  }
  recorder_->Record(std::move(record));
}

void AnalyticsService::LogEvent(std::string_view name) {
  Take({{"kind", "event"}, {"name", std::string(name)}});
}

void AnalyticsService::LogEvent(std::string_view name, const AnalyticsParameters& parameters) {
  Take({{"kind", "event"}, {"name", std::string(name)}, {"params", FilteredParameters(parameters)}});
}

void AnalyticsService::LogScreenView(std::string_view screenName, std::string_view screenClass) {
  const AnalyticsParameters parameters = {{std::string(kScreenNameParameter), std::string(screenName)},
                                          {std::string(kScreenClassParameter), std::string(screenClass)}};
  LogEvent(kScreenViewEvent, parameters);
}

void AnalyticsService::SetUserProperty(std::string_view name, std::string_view value) {
  Take({{"kind", "user_property"}, {"name", std::string(name)}, {"value", FilteredValue(name, value)}});
}

void AnalyticsService::Poll() {
  // There is no recorder before Initialize.
  if (recorder_) recorder_->Poll();
}

void AnalyticsService::Flush() {
  if (recorder_) recorder_->Flush();
}

}  // namespace Plenth::GameOps::Sdk
