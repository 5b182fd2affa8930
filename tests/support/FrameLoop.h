#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include "engine/core/Scene.h"

namespace grindleby::test {

// Steps `scene` one frame at a time until `done` holds, the way the game's frame loop would
// (the network is polled inside each frame). Returns the frames stepped, or -1 when `done`
// still fails after `limit` of wall time: a guard against a hung test, not a measurement.
inline int StepFramesUntil(engine::Scene& scene, const std::function<bool()>& done,
                           std::chrono::milliseconds limit = std::chrono::seconds(20)) {
  const auto giveUp = std::chrono::steady_clock::now() + limit;
  int frames = 0;
  while (!done()) {
    if (std::chrono::steady_clock::now() > giveUp) return -1;
    scene.Step();
    ++frames;
    // Leaves the core to the server's threads between frames, as the frame pacer would.
    std::this_thread::yield();
  }
  return frames;
}

}  // namespace grindleby::test
