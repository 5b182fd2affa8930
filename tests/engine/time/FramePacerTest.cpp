#include "engine/time/FramePacer.h"

#include <gtest/gtest.h>

#include "engine/time/Time.h"

namespace engine {
namespace {

constexpr double kFrame = Time::kFrameSeconds;

TEST(FramePacer, RealTimeBecomesWholeFramesAndTheRemainderCarries) {
  FramePacer pacer(10.0);
  EXPECT_EQ(pacer.FramesDue(10.0 + 0.5 * kFrame), 0);
  EXPECT_EQ(pacer.FramesDue(10.0 + 1.5 * kFrame), 1);
  EXPECT_EQ(pacer.FramesDue(10.0 + 3.6 * kFrame), 2);
  // A clock that steps back gives nothing, and nothing is owed afterwards.
  EXPECT_EQ(pacer.FramesDue(9.0), 0);
  EXPECT_EQ(pacer.FramesDue(9.0 + 0.5 * kFrame), 1);
}

TEST(FramePacer, AStallCatchesUpOnlyAFewFrames) {
  FramePacer pacer(0.0);
  EXPECT_EQ(pacer.FramesDue(2.0), FramePacer::kMaxCatchUpFrames);
  EXPECT_EQ(pacer.FramesDue(2.0 + 0.5 * kFrame), 0);
}

TEST(FramePacer, TimeWhileMinimisedIsNeverMadeUp) {
  FramePacer pacer(0.0);
  EXPECT_EQ(pacer.FramesDue(0.9 * kFrame), 0);
  pacer.SetPaused(true, 1.0);
  // Minutes pass with the window minimised, looked at now and then.
  for (double t = 1.0; t < 250.0; t += 0.1) EXPECT_EQ(pacer.FramesDue(t), 0);
  pacer.SetPaused(false, 300.0);
  // Resuming runs no burst of frames: time goes on from where it stopped.
  EXPECT_EQ(pacer.FramesDue(300.0 + 0.5 * kFrame), 0);
  EXPECT_EQ(pacer.FramesDue(300.0 + 1.2 * kFrame), 1);
}

}  // namespace
}  // namespace engine
