/*
 * Numbers and stamps each record, then hands it to the event file and, if there is one, to the
 * collector queue. The counter is settled once in the constructor from both stores and afterwards
 * moves only in Record. The filter functions build JSON objects from parameters and do not touch
 * the recorder; Record itself filters nothing, so callers must filter first.
 */
#include "gameops/sdk/collector/EventRecorder.h"

#include <algorithm>
#include <utility>
#include <variant>

#include "engine/time/WallClock.h"
#include "gameops/sdk/collector/SecretFilter.h"

namespace Plenth::GameOps::Sdk {

std::filesystem::path EventRecorder::EventFileIn(const std::filesystem::path& dataFolder, const std::string& name) {
  return dataFolder / (name + "-events.jsonl");
}

std::filesystem::path EventRecorder::QueueFileIn(const std::filesystem::path& dataFolder, const std::string& name) {
  return dataFolder / (name + "-queue.json");
}

EventRecorder::EventRecorder(const std::filesystem::path& dataFolder, const std::string& name,
                             const CollectorSettings& collector, std::string tag)
    : file_(EventFileIn(dataFolder, name), tag) {
  // Numbers keep rising across runs, also when the queue was lost: a collector may tell
  // batches sent again by their numbers.
  nextSeq_ = file_.LastSeq() + 1;
  if (!collector.url.empty()) {
    queue_ = std::make_unique<CollectorQueue>(QueueFileIn(dataFolder, name), collector, name, std::move(tag));
    // The higher number wins: if the event file ends at 41 and the queue continues at 45, the next
    // record is 45.
    nextSeq_ = std::max(nextSeq_, queue_->NextSeq());
  }
}

// A "seq" already in the record is overwritten, while a "time" is kept.
void EventRecorder::Record(nlohmann::json record) {
  record["seq"] = nextSeq_++;
  if (!record.contains("time")) record["time"] = engine::WallClock::UnixSeconds();
  file_.Append(record);
  // The queue comes last because the record is moved into it.
  if (queue_) queue_->Push(std::move(record));
}

void EventRecorder::Poll() {
  if (queue_) queue_->Poll();
}

void EventRecorder::Flush() {
  if (queue_) queue_->Flush();
}

std::string FilteredValue(std::string_view name, std::string_view value) {
  return std::string(NameLooksSecret(name) ? kFilteredValue : value);
}

nlohmann::json FilteredParameters(const AnalyticsParameters& parameters) {
  nlohmann::json object = nlohmann::json::object();
  for (const auto& [name, value] : parameters) {
    if (NameLooksSecret(name)) {
      object[name] = kFilteredValue;
    } else {
      // Visiting stores the value under its own type, so a number stays a number in the JSON.
      std::visit([&object, &key = name](const auto& v) { object[key] = v; }, value);
    }
  }
  return object;
}

nlohmann::json FilteredParameters(const CallbackParameters& parameters) {
  nlohmann::json object = nlohmann::json::object();
  for (const auto& [name, value] : parameters) object[name] = FilteredValue(name, value);
  return object;
}

}  // namespace Plenth::GameOps::Sdk
