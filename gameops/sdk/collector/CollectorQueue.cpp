/*
 * Carries JSON records from Push to a collector by way of a file. Push only changes memory and
 * marks it dirty; Poll writes that state first, then may start one POST, whose answer comes back
 * through OnAnswer. A 2xx answer removes the batch by its "seq" numbers, while any other answer
 * leaves the queue as it was and sets a wait. These steps share the deque, the dropped count and
 * the in-flight id without a lock, so calls and answers must not overlap.
 */
#include "gameops/sdk/collector/CollectorQueue.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "engine/log/Log.h"
#include "engine/platform/DurableFile.h"
#include "engine/time/WallClock.h"
#include "gameops/sdk/collector/EventFile.h"

namespace Plenth::GameOps::Sdk {
namespace {

// The reason a queue file's text is not a queue, or nothing when it is one.
std::optional<std::string> CheckQueueText(const std::string& text) {
  // Parsing with exceptions off turns bad text into a discarded value. Load indexes the same
  // fields without testing them again, so a field it starts to read needs its check here too.
  const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
  if (document.is_discarded()) return "it is not JSON";
  if (!document.is_object()) return "it is not a JSON object";
  if (document.value("version", 0) != CollectorQueue::kFileVersion) return "it has no version 1";
  const auto events = document.find("events");
  if (events == document.end() || !events->is_array()) return "it has no \"events\" list";
  const auto seq = document.find("next_seq");
  if (seq == document.end() || !seq->is_number_unsigned()) return "it has no \"next_seq\" number";
  const auto dropped = document.find("dropped");
  if (dropped == document.end() || !dropped->is_number_unsigned()) return "it has no \"dropped\" count";
  for (const auto& event : *events) {
    if (!event.is_object() || !event.contains("seq") || !event["seq"].is_number_unsigned()) {
      return "an event has no \"seq\" number";
    }
  }
  return std::nullopt;
}

}  // namespace

CollectorQueue::CollectorQueue(std::filesystem::path file, CollectorSettings settings, std::string source,
                               std::string tag)
    : file_(std::move(file)), settings_(std::move(settings)), source_(std::move(source)), tag_(std::move(tag)) {
  // Both limits must be at least 1 before Load trims to the cap. A batch size of 0 would send no
  // events and so never remove one, and a negative cap would turn into a huge std::size_t.
  settings_.batchSize = std::max(1, settings_.batchSize);
  settings_.queueCap = std::max(1, settings_.queueCap);
  Load();
}

CollectorQueue::~CollectorQueue() { Flush(); }

void CollectorQueue::Load() {
  const engine::DurableFile::ReadResult read = engine::DurableFile::Read(file_, CheckQueueText, tag_);
  if (read.source == engine::DurableSource::None) return;
  const nlohmann::json document = nlohmann::json::parse(read.content, nullptr, false);
  nextSeq_ = document["next_seq"].get<uint64_t>();
  dropped_ = document["dropped"].get<uint64_t>();
  for (const auto& event : document["events"]) {
    // The stored counter is not trusted alone: with "next_seq" 5 and a queued event numbered 9,
    // the next number becomes 10, so no queued number is given out twice.
    nextSeq_ = std::max(nextSeq_, event["seq"].get<uint64_t>() + 1);
    events_.push_back(event);
  }
  // A queue kept under a larger cap is trimmed to this one.
  while (events_.size() > static_cast<std::size_t>(settings_.queueCap)) {
    // With 1200 stored events and a cap of 1000, the 200 oldest go and the dropped count rises by
    // 200; the dirty mark gets the shorter queue written at the next Flush.
    events_.pop_front();
    ++dropped_;
    dirty_ = true;
  }
  if (!events_.empty()) {
    engine::Log::Info(tag_ + " " + std::to_string(events_.size()) + " queued event(s) from the last run to send");
  }
}

// The caller must set "seq": Send and OnAnswer read it from queued events without a check. Records
// must also come in rising order, because an answer removes from the front up to a number.
void CollectorQueue::Push(nlohmann::json record) {
  if (record.contains("seq") && record["seq"].is_number_unsigned()) {
    nextSeq_ = std::max(nextSeq_, record["seq"].get<uint64_t>() + 1);
  }
  events_.push_back(std::move(record));
  dirty_ = true;
  if (events_.size() <= static_cast<std::size_t>(settings_.queueCap)) return;
  // One removal is enough, since the size was within the cap before this record; the cap is at
  // least 1, so the new record itself stays.
  events_.pop_front();
  ++dropped_;
  // One line when dropping starts; the count then travels with the next batch.
  if (!dropLogged_) {
    engine::Log::Warning(tag_ + " The queue is full (" + std::to_string(settings_.queueCap) +
                         " events): the oldest are dropped until the collector takes them; " +
                         std::to_string(dropped_) + " dropped so far");
    dropLogged_ = true;
  }
}

void CollectorQueue::Flush() {
  if (!dirty_) return;
  nlohmann::json document = {{"version", kFileVersion},
                             {"next_seq", nextSeq_},
                             {"dropped", dropped_},
                             {"events", nlohmann::json::array()}};
  for (const auto& event : events_) document["events"].push_back(event);
  // The whole queue is rewritten each time. A failed write leaves the dirty mark set, so the next
  // Poll tries again.
  if (engine::DurableFile::Write(file_, DumpRecord(document), false, tag_)) dirty_ = false;
}

// OnAnswer raises the failure count before calling this, so the first failure has exponent 0. With
// the default settings the waits are 5, 10, 20 seconds and so on; the eighth would be 640 and is
// held at 600.
double CollectorQueue::BackoffSeconds() const {
  const double wait = settings_.retryBaseSeconds * std::pow(2.0, std::max(0, failures_ - 1));
  return std::min(wait, settings_.retryMaxSeconds);
}

void CollectorQueue::Poll() {
  Flush();
  if (inFlight_ != 0 || settings_.url.empty()) return;
  // An empty queue with a dropped count still sends: a POST with no events is how the collector
  // learns of the loss.
  if (events_.empty() && dropped_ == 0) return;
  if (failures_ > 0 && engine::WallClock::MonotonicSeconds() < nextAttemptAt_) return;
  Send();
}

void CollectorQueue::Send() {
  const std::size_t count = std::min(events_.size(), static_cast<std::size_t>(settings_.batchSize));
  nlohmann::json body = {{"source", source_}, {"dropped", dropped_}, {"events", nlohmann::json::array()}};
  uint64_t lastSeq = 0;
  for (std::size_t i = 0; i < count; ++i) {
    // The prepared record goes only into the body; the queued one stays unchanged for Flush and
    // for a retry, which prepares it afresh.
    body["events"].push_back(prepare_ ? prepare_(events_[i]) : events_[i]);
    lastSeq = events_[i]["seq"].get<uint64_t>();
  }
  engine::HttpRequest request = engine::HttpRequest::PostJson(settings_.url, DumpRecord(body));
  for (const auto& header : headers_) request.headers.push_back(header);
  request.connectTimeoutMs = static_cast<long>(settings_.connectTimeoutSeconds * 1000.0);
  request.totalTimeoutMs = static_cast<long>(settings_.requestTimeoutSeconds * 1000.0);
  // The collector's answer matters only for its status and a small attribution document.
  request.maxBodyBytes = 64 * 1024;
  // More events may be dropped before the answer comes, so the count this body reports is kept for
  // OnAnswer to subtract.
  const uint64_t droppedSent = dropped_;
  inFlight_ = http_.Send(std::move(request), [this, lastSeq, droppedSent, count](const engine::HttpResponse& response) {
    OnAnswer(response, lastSeq, droppedSent, count);
  });
}

// Removal goes by number, not by `count`: if events 1 to 20 were sent and the cap dropped 1 to 3
// meanwhile, 4 to 20 are removed and 21 stays. A batch without events has `lastSeq` 0 and removes
// nothing that is numbered from 1.
void CollectorQueue::OnAnswer(const engine::HttpResponse& response, uint64_t lastSeq, uint64_t droppedSent,
                              std::size_t count) {
  inFlight_ = 0;
  if (!response.Succeeded()) {
    ++failures_;
    nextAttemptAt_ = engine::WallClock::MonotonicSeconds() + BackoffSeconds();
    // One line when sending starts failing, not one per try.
    if (failures_ == 1) {
      engine::Log::Warning(tag_ + " The collector did not take " + std::to_string(count) + " event(s) (" +
                           response.Describe() + "); they stay queued and are sent again later");
    }
    return;
  }
  if (failures_ > 0) {
    engine::Log::Info(tag_ + " The collector takes events again after " + std::to_string(failures_) +
                      " failed attempt(s)");
  }
  failures_ = 0;
  // Events the cap dropped while the batch was on its way are already gone.
  while (!events_.empty() && events_.front()["seq"].get<uint64_t>() <= lastSeq) events_.pop_front();
  // If 3 drops were reported and the total has since reached 5, 2 remain for the next batch.
  dropped_ -= std::min(dropped_, droppedSent);
  if (droppedSent > 0) {
    engine::Log::Info(tag_ + " Told the collector of " + std::to_string(droppedSent) + " event(s) dropped at the cap");
  }
  if (dropped_ == 0) dropLogged_ = false;
  dirty_ = true;
  // The removal is written before the handler runs, so the file no longer depends on what the
  // handler does.
  Flush();
  if (answerHandler_) answerHandler_(nlohmann::json::parse(response.body, nullptr, false));
}

}  // namespace Plenth::GameOps::Sdk
