/*
 * Reads an event stream as one JSON value per line and appends the placed deaths to the caller's
 * map, so several files can be read into the same map. A bad line costs only itself.
 */
#include "tools/levelgallery/DeathEvents.h"

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"

namespace grindleby::tools {

bool ReadDeathEvents(const std::filesystem::path& file, std::map<int, std::vector<DeathPlace>>& deaths) {
  std::ifstream in(file);
  if (!in) {
    engine::Log::Error("[LevelGallery] Cannot read the event file " + file.string());
    return false;
  }
  int lineNumber = 0, skipped = 0, firstSkipped = 0;
  for (std::string line; std::getline(in, line);) {
    ++lineNumber;
    if (line.empty()) continue;
    // With exceptions off, broken JSON gives a discarded value that is no object, so it falls
    // through to the skip count.
    const nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
    // Other events pass uncounted.
    if (event.is_object() && event.value("event", "") != "death") continue;
    const bool placed = event.is_object() && event.contains("level") && event["level"].is_number_integer() &&
                        event.contains("x") && event["x"].is_number() && event.contains("y") && event["y"].is_number();
    if (!placed) {
      // The post-increment is 0 only once, which keeps the first line's number.
      if (skipped++ == 0) firstSkipped = lineNumber;
      continue;
    }
    deaths[event["level"].get<int>()].push_back({event["x"].get<float>(), event["y"].get<float>()});
  }
  if (skipped > 0) {
    engine::Log::Warning("[LevelGallery] " + file.string() + ": skipped " + std::to_string(skipped) +
                         " line(s) that are not JSON or are deaths without a level, x and y; the first at line " +
                         std::to_string(firstSkipped));
  }
  return true;
}

}  // namespace grindleby::tools
