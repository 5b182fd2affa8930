#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/HttpClient.h"
#include "gameops/sdk/collector/CollectorSettings.h"

namespace Plenth::GameOps::Sdk {

// The events of one service on their way to its collector: a queue on disk that survives a
// restart, sent in batches by HTTP POST, oldest first, one request at a time. An event leaves
// the queue only when the collector has answered 2xx to a batch holding it, so nothing is lost
// and nothing sent twice once acknowledged (a batch whose answer never came is sent again with
// the same "seq" numbers, for the collector to recognise). A failed send waits before the next
// try, twice as long after each further failure up to the maximum. Beyond the cap the oldest
// events are dropped; the count is logged and sent with the next batch as "dropped".
//
// The body of a POST: {"source": <name>, "dropped": N, "events": [records...]}.
class CollectorQueue {
 public:
  // Turns a queued record into what is sent (the attribution service adds its tokens here, so
  // they never reach the disk).
  using Prepare = std::function<nlohmann::json(const nlohmann::json& record)>;
  // Sees each 2xx answer's body, parsed (null when it is not JSON).
  using AnswerHandler = std::function<void(const nlohmann::json& answer)>;

  static constexpr int kFileVersion = 1;

  // Reads the queue kept in `file`; a damaged queue is set aside with one log line and the
  // queue starts empty.
  CollectorQueue(std::filesystem::path file, CollectorSettings settings, std::string source, std::string tag);
  ~CollectorQueue();
  CollectorQueue(const CollectorQueue&) = delete;
  CollectorQueue& operator=(const CollectorQueue&) = delete;

  void SetPrepare(Prepare prepare) { prepare_ = std::move(prepare); }
  void SetAnswerHandler(AnswerHandler handler) { answerHandler_ = std::move(handler); }
  // Header lines sent with every POST (never logged).
  void SetHeaders(std::vector<std::pair<std::string, std::string>> headers) { headers_ = std::move(headers); }

  // The number the next record gets as its "seq"; numbers keep rising across restarts.
  uint64_t NextSeq() const { return nextSeq_; }
  // Queues `record` (its "seq" set by the caller from NextSeq), dropping the oldest beyond the cap.
  void Push(nlohmann::json record);

  // Once per frame: writes the queue when it changed and sends the next batch when one is due.
  void Poll();
  // Writes the queue now when it changed.
  void Flush();

  std::size_t Size() const { return events_.size(); }
  uint64_t Dropped() const { return dropped_; }
  bool Sending() const { return inFlight_ != 0; }
  int FailedAttempts() const { return failures_; }
  const std::filesystem::path& File() const { return file_; }

 private:
  void Load();
  void Send();
  void OnAnswer(const engine::HttpResponse& response, uint64_t lastSeq, uint64_t droppedSent, std::size_t count);
  double BackoffSeconds() const;

  std::filesystem::path file_;
  CollectorSettings settings_;
  std::string source_;
  std::string tag_;
  Prepare prepare_;
  AnswerHandler answerHandler_;
  std::vector<std::pair<std::string, std::string>> headers_;

  std::deque<nlohmann::json> events_;
  uint64_t nextSeq_ = 1;
  uint64_t dropped_ = 0;
  // Dropped since the cap was last reported in the log.
  bool dropLogged_ = false;
  bool dirty_ = false;

  engine::HttpClient http_;
  engine::HttpClient::RequestId inFlight_ = 0;
  int failures_ = 0;
  double nextAttemptAt_ = 0.0;
};

}  // namespace Plenth::GameOps::Sdk
