#pragma once

namespace engine {

// Turns real time into whole 60 Hz frames for a windowed game. Real time that passes while
// paused (the window minimised) is never made up, so play resumes where it stopped.
class FramePacer {
 public:
  // After a stall the game runs at most this many frames to catch up, then drops the rest.
  static constexpr int kMaxCatchUpFrames = 5;

  explicit FramePacer(double nowSeconds) : previous_(nowSeconds) {}

  // The frames to run now, at monotonic time `nowSeconds`; none while paused.
  int FramesDue(double nowSeconds);
  // Pauses or resumes at monotonic time `nowSeconds`; a resumed pacer counts from then.
  void SetPaused(bool paused, double nowSeconds);
  // How long from `nowSeconds` until the next frame is due (0 when one is due already).
  double SecondsUntilNextFrame(double nowSeconds) const;
  bool paused() const { return paused_; }

 private:
  double previous_;
  double accumulated_ = 0.0;
  bool paused_ = false;
};

}  // namespace engine
