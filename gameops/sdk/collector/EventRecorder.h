#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "gameops/sdk/analytics/AnalyticsValue.h"
#include "gameops/sdk/collector/CollectorQueue.h"
#include "gameops/sdk/collector/CollectorSettings.h"
#include "gameops/sdk/collector/EventFile.h"

namespace Plenth::GameOps::Sdk {

// Where a service's taken events go: its JSON-lines event file and, with a collector URL, its
// queue for the collector. Each record gets a rising "seq" and the Unix "time".
class EventRecorder {
 public:
  // `name` names the files in `dataFolder`: "<name>-events.jsonl" and "<name>-queue.json".
  EventRecorder(const std::filesystem::path& dataFolder, const std::string& name, const CollectorSettings& collector,
                std::string tag);

  void Record(nlohmann::json record);
  // Null without a collector URL.
  CollectorQueue* Queue() { return queue_.get(); }
  const std::filesystem::path& EventFilePath() const { return file_.File(); }

  void Poll();
  void Flush();

  static std::filesystem::path EventFileIn(const std::filesystem::path& dataFolder, const std::string& name);
  static std::filesystem::path QueueFileIn(const std::filesystem::path& dataFolder, const std::string& name);

 private:
  EventFile file_;
  std::unique_ptr<CollectorQueue> queue_;
  uint64_t nextSeq_ = 1;
};

// `parameters` as a JSON object, the value of each parameter whose name says it is a secret
// replaced by kFilteredValue.
nlohmann::json FilteredParameters(const AnalyticsParameters& parameters);
nlohmann::json FilteredParameters(const CallbackParameters& parameters);
// `value`, or kFilteredValue when `name` says it is a secret.
std::string FilteredValue(std::string_view name, std::string_view value);

}  // namespace Plenth::GameOps::Sdk
