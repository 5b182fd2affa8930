#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "gameops/sdk/attribution/AttributionServiceSettings.h"
#include "gameops/sdk/attribution/IAttributionService.h"
#include "gameops/sdk/collector/EventRecorder.h"

namespace Plenth::GameOps::Sdk {

// The attribution service of ours: events and ad revenue go to "attribution-events.jsonl" in
// the data folder and, with a collector URL, through the queue on disk to the collector. Files
// hold an event's name, never its token; the token is put in only as a batch is sent, and the
// app token travels as the "X-App-Token" header. A collector answer carrying
// {"attribution": {"network": …}} is passed to the attribution callback when it changes.
class AttributionService : public IAttributionService {
 public:
  static constexpr const char* kName = "attribution";
  static constexpr const char* kTag = "[Attribution]";
  static constexpr const char* kAppTokenHeader = "X-App-Token";

  explicit AttributionService(AttributionServiceSettings settings);
  ~AttributionService() override;

  void Start(AttributionChanged onAttribution) override;
  bool IsReady() const override { return recorder_ != nullptr; }

  void TrackEvent(std::string_view eventToken, const CallbackParameters& callbackParameters) override;
  void TrackAdRevenue(const AdRevenue& revenue) override;

  void Poll() override;
  void Flush() override;

  // Null before Start.
  EventRecorder* Recorder() { return recorder_.get(); }

 protected:
  AttributionService(AttributionServiceSettings settings, bool offline);

 private:
  nlohmann::json PrepareForSending(const nlohmann::json& record) const;
  void OnAnswer(const nlohmann::json& answer);

  AttributionServiceSettings settings_;
  std::unordered_map<std::string, std::string> nameOfToken_;
  std::unordered_map<std::string, std::string> tokenOfName_;
  std::unique_ptr<EventRecorder> recorder_;
  AttributionChanged onAttribution_;
  std::string lastNetwork_;
};

// The attribution service with no network: events go only to "attribution-events.jsonl".
class OfflineAttributionService : public AttributionService {
 public:
  explicit OfflineAttributionService(AttributionServiceSettings settings)
      : AttributionService(std::move(settings), true) {}
};

}  // namespace Plenth::GameOps::Sdk
