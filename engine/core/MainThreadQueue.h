#pragma once

#include <cstddef>
#include <functional>

namespace engine {

// Work handed to the main thread from any thread: posted actions run at the start of the next
// frame a scene steps, in the order they were posted. An action posted while the queue is being
// drained waits for the frame after. The only thread-safe door into the game's state.
class MainThreadQueue {
 public:
  static void Post(std::function<void()> action);
  // Runs what was posted before this call; the frame loop calls it first thing.
  static void Drain();
  static std::size_t Pending();
  // Drops everything waiting; for a new run or test.
  static void Clear();
};

}  // namespace engine
