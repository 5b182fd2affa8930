#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// The stream of notable events for tools and tests: one JSON object per line, each with the
// frame number and the event name ("level_built", "death", "level_completed", "screen_shown",
// "analytics_event" with the name of each event the analytics service takes…).
class EventStream {
 public:
  // Starts writing to `file` (truncating it); false and one log line when it cannot be opened.
  static bool Open(const std::filesystem::path& file);
  static void Close();
  static bool IsOpen();
  // Whether an event would go anywhere (an open stream or a watcher): a caller on a path that
  // must not allocate builds its fields only then.
  static bool IsHeard();
  // Writes {"frame": N, "event": name, ...fields}; does nothing while no stream is open.
  static void Emit(std::string_view event, const nlohmann::json& fields = nlohmann::json());

  // Watchers see every event as it would be written, stream open or not: tools that play
  // levels in-process read deaths and goals through them. Returns a handle for RemoveWatcher.
  using Watcher = std::function<void(const nlohmann::json& event)>;
  static int AddWatcher(Watcher watcher);
  static void RemoveWatcher(int handle);
};

}  // namespace engine
