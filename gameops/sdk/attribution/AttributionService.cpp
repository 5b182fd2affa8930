/*
 * Records events by name and adds their tokens only on the way out. TrackEvent turns a token into
 * its name for the recorder, and PrepareForSending, which Start gives to the queue, turns the name
 * back into a token in the copy to send. Answers come back through OnAnswer, which reports the
 * install's source to the callback given to Start. Start must come first: until then there is no
 * recorder, and tracked events and revenue are dropped.
 */
#include "gameops/sdk/attribution/AttributionService.h"

#include <utility>

#include "engine/log/Log.h"

namespace Plenth::GameOps::Sdk {

AttributionService::AttributionService(AttributionServiceSettings settings)
    : AttributionService(std::move(settings), false) {}

AttributionService::AttributionService(AttributionServiceSettings settings, bool offline)
    : settings_(std::move(settings)) {
  if (offline) settings_.collector.url.clear();
  // The table is kept in both directions, one for checking tracked tokens and one for sending.
  // When two names share a token, the one visited last is the name recorded.
  for (const auto& [name, token] : settings_.eventTokens) {
    nameOfToken_[token] = name;
    tokenOfName_[name] = token;
  }
}

AttributionService::~AttributionService() { Flush(); }

void AttributionService::Start(AttributionChanged onAttribution) {
  // The recorder doubles as the started mark: a second Start is ignored, together with its
  // callback.
  if (recorder_) return;
  onAttribution_ = std::move(onAttribution);
  recorder_ = std::make_unique<EventRecorder>(settings_.dataFolder, kName, settings_.collector, kTag);
  // Without a queue nothing is sent and no answer can arrive, so there is nothing to hook up.
  if (CollectorQueue* queue = recorder_->Queue()) {
    // Set up here, before Start returns, so records tracked afterwards find the token lookup in
    // place.
    queue->SetPrepare([this](const nlohmann::json& record) { return PrepareForSending(record); });
    queue->SetAnswerHandler([this](const nlohmann::json& answer) { OnAnswer(answer); });
    if (!settings_.appToken.empty()) queue->SetHeaders({{kAppTokenHeader, settings_.appToken}});
  }
}

void AttributionService::TrackEvent(std::string_view eventToken, const CallbackParameters& callbackParameters) {
  if (!recorder_) {
    engine::Log::Warning(std::string(kTag) + " An event was tracked before the service started; it is dropped");
    return;
  }
  const auto known = nameOfToken_.find(std::string(eventToken));
  if (known == nameOfToken_.end()) {
    // The token itself is never written anywhere.
    engine::Log::Warning(std::string(kTag) + " An event with a token not in the event table is dropped");
    return;
  }
  // The name is stored instead of the token, which keeps the token out of the record.
  recorder_->Record({{"kind", "event"}, {"name", known->second}, {"callback_params", FilteredParameters(callbackParameters)}});
}

void AttributionService::TrackAdRevenue(const AdRevenue& revenue) {
  // Dropped without a log line, unlike an event tracked too early.
  if (!recorder_) return;
  recorder_->Record({{"kind", "ad_revenue"},
                     {"name", "ad_revenue"},
                     {"source", revenue.source},
                     {"revenue", revenue.revenue},
                     {"currency", revenue.currency},
                     {"network", revenue.network},
                     {"ad_unit", revenue.adUnit},
                     {"placement", revenue.placement}});
}

// Works on a copy, so the recorded form stays free of tokens. An event named "level_up" with token
// "t1" in the table is sent with "event_token" set to "t1". Ad revenue, and events whose name is
// no longer in the table, go out unchanged.
nlohmann::json AttributionService::PrepareForSending(const nlohmann::json& record) const {
  nlohmann::json sent = record;
  if (record.value("kind", "") == "event") {
    const auto token = tokenOfName_.find(record.value("name", ""));
    if (token != tokenOfName_.end()) sent["event_token"] = token->second;
  }
  return sent;
}

void AttributionService::OnAnswer(const nlohmann::json& answer) {
  // An answer without an attribution object is passed over quietly.
  if (!answer.is_object()) return;
  const auto attribution = answer.find("attribution");
  if (attribution == answer.end() || !attribution->is_object()) return;
  // A missing field, or one that is not text, reads as empty, so a partial attribution is still
  // reported.
  const auto text = [&](const char* key) {
    const auto it = attribution->find(key);
    return it != attribution->end() && it->is_string() ? it->get<std::string>() : std::string();
  };
  Attribution found{text("network"), text("campaign"), text("adgroup"), text("creative")};
  // The network alone decides whether an answer is news: network A with campaign 1, then A with
  // campaign 2, runs the callback for the first only.
  if (found.network == lastNetwork_) return;
  // Remembered before the callback runs, and also when no callback was given.
  lastNetwork_ = found.network;
  if (onAttribution_) onAttribution_(found);
}

void AttributionService::Poll() {
  if (recorder_) recorder_->Poll();
}

void AttributionService::Flush() {
  if (recorder_) recorder_->Flush();
}

}  // namespace Plenth::GameOps::Sdk
