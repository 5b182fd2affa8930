/*
 * Steps the simulated clock by a fixed amount per frame, deriving both totals from counters rather
 * than summing rounded deltas.
 */
#include "engine/time/Time.h"

#include "engine/time/WallClock.h"

namespace engine {

double Time::realtimeSinceStartup() { return WallClock::MonotonicSeconds(); }

void Time::AdvanceFrame() {
  ++frameCount_;
  unscaledDeltaTime_ = static_cast<float>(kFrameSeconds);
  deltaTime_ = static_cast<float>(kFrameSeconds * timeScale_);
  unscaledTime_ = static_cast<double>(frameCount_) * kFrameSeconds;
  // Two frames at scale 0.5 count as one; a new scale affects later frames only.
  scaledFrames_ += static_cast<double>(timeScale_);
  time_ = scaledFrames_ * kFrameSeconds;
}

void Time::Reset() {
  deltaTime_ = 0.0f;
  unscaledDeltaTime_ = 0.0f;
  time_ = 0.0;
  scaledFrames_ = 0.0;
  unscaledTime_ = 0.0;
  frameCount_ = 0;
  timeScale_ = 1.0f;
  targetFrameRate_ = 60;
}

}  // namespace engine
