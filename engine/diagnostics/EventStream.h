#pragma once

#include <filesystem>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// The stream of notable events for tools and tests: one JSON object per line, each with the
// frame number and the event name ("level_built", "death", "level_completed", "screen_shown"…).
class EventStream {
 public:
  // Starts writing to `file` (truncating it); false and one log line when it cannot be opened.
  static bool Open(const std::filesystem::path& file);
  static void Close();
  static bool IsOpen();
  // Writes {"frame": N, "event": name, ...fields}; does nothing while no stream is open.
  static void Emit(std::string_view event, const nlohmann::json& fields = nlohmann::json::object());
};

}  // namespace engine
