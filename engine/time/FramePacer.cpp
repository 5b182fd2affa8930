/*
 * Banks elapsed real time and pays it out in whole frames, carrying the remainder over to the next
 * call.
 */
#include "engine/time/FramePacer.h"

#include "engine/time/Time.h"

namespace engine {

void FramePacer::SetPaused(bool paused, double nowSeconds) {
  if (paused_ && !paused) {
    previous_ = nowSeconds;
    accumulated_ = 0.0;
  }
  paused_ = paused;
}

double FramePacer::SecondsUntilNextFrame(double nowSeconds) const {
  const double left = Time::kFrameSeconds - (accumulated_ + (nowSeconds - previous_));
  return left > 0.0 ? left : 0.0;
}

int FramePacer::FramesDue(double nowSeconds) {
  const double elapsed = nowSeconds - previous_;
  previous_ = nowSeconds;
  if (paused_) {
    accumulated_ = 0.0;
    return 0;
  }
  // A clock that steps back gives no frames rather than negative time.
  if (elapsed > 0.0) accumulated_ += elapsed;
  int frames = 0;
  while (accumulated_ >= Time::kFrameSeconds && frames < kMaxCatchUpFrames) {
    accumulated_ -= Time::kFrameSeconds;
    ++frames;
  }
  // Reaching the limit also discards the remainder: after a 0.5 s stall, 30 frames are due, 5 run
  // and the other 25 are dropped.
  if (frames == kMaxCatchUpFrames) accumulated_ = 0.0;
  return frames;
}

}  // namespace engine
