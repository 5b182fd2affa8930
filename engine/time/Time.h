#pragma once

#include <cstdint>

namespace engine {

// The simulation clock. Every frame lasts exactly 1/60 s of simulated time; `deltaTime` is
// that times `timeScale`. The unscaled values ignore the time scale but are still simulated
// time, so headless runs are deterministic. `realtimeSinceStartup` measures the machine.
class Time {
 public:
  static constexpr double kFrameSeconds = 1.0 / 60.0;

  static float deltaTime() { return deltaTime_; }
  static float unscaledDeltaTime() { return unscaledDeltaTime_; }
  static float fixedDeltaTime() { return static_cast<float>(kFrameSeconds); }
  static double time() { return time_; }
  static double unscaledTime() { return unscaledTime_; }
  static int64_t frameCount() { return frameCount_; }
  static float timeScale() { return timeScale_; }
  static void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
  static int targetFrameRate() { return targetFrameRate_; }
  static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
  // Seconds of wall time since the engine started, from the injectable monotonic clock.
  static double realtimeSinceStartup();

  // Advances the clock by one frame; called by the frame loop only.
  static void AdvanceFrame();
  // Back to frame 0, scale 1; for a new run or test.
  static void Reset();

 private:
  static inline float deltaTime_ = 0.0f;
  static inline float unscaledDeltaTime_ = 0.0f;
  static inline double time_ = 0.0;
  // Frames weighted by their time scale; time_ is derived from it so whole frames add up exactly.
  static inline double scaledFrames_ = 0.0;
  static inline double unscaledTime_ = 0.0;
  static inline int64_t frameCount_ = 0;
  static inline float timeScale_ = 1.0f;
  static inline int targetFrameRate_ = 60;
};

}  // namespace engine
