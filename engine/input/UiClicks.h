#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Clicks on UI elements by name. A replay's click lines wait here for the event system,
// which performs them in its update of the same frame; the clicks the UI performed are kept
// until the next frame for the recorder.
class UiClicks {
 public:
  struct Request {
    std::string nameOrPath;
    // Where the replay asked for it, for the log line when nothing can be clicked.
    int64_t replayFrame = 0;
    int replayLine = 0;
  };
  struct Done {
    // The pointer that made the click; none for a click by name.
    std::optional<int64_t> pointerId;
    // What a replay clicks it by: the object's name, or its path when the name is not unique;
    // empty when neither finds it.
    std::string name;
  };

  static void Queue(Request request);
  // This frame's requests, taken by the event system.
  static std::vector<Request> TakeQueued();
  static void NoteDone(Done click);
  static const std::vector<Done>& DoneThisFrame();

  // Called by Input::BeginFrame: forgets the last frame's clicks; a request no event system
  // took is logged and dropped.
  static void BeginFrame();
  static void Reset();
  // The one line for a request that clicks nothing.
  static void LogSkipped(const Request& request, const std::string& reason);
};

}  // namespace engine
