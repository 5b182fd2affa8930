/*
 * Plays frame-rate windows on a hand-driven monotonic clock, so exact rates are tested without
 * waiting in real time. One hub runs through all the windows in order, and each expected result
 * builds on the state left by the window before.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/time/WallClock.h"
#include "tests/gameops/support/HubFixture.h"

namespace Plenth::GameOps::testing {
namespace {

class PlenthAppMonitorTest : public HubFixture {
 protected:
  // The installed clock reads a local of the test body, so it must be removed once the body ends.
  // This destructor runs before that of HubFixture.
  ~PlenthAppMonitorTest() override { engine::WallClock::SetMonotonic(nullptr); }
};

// The frame-rate monitor over one-second windows: 48 frames a second is normal, 47 is low,
// and each change is announced once.
TEST_F(PlenthAppMonitorTest, LowPerformanceIsAnnouncedOncePerChange) {
  // The temporary stream closes at the end of this statement, so the settings are fully on disk
  // before the hub is created.
  std::ofstream(Folder() / "app_configs.ini") << "[General]\nenable_fps_counter = true\nfps_update_interval = 1\n";
  double realTime = 0.0;
  engine::WallClock::SetMonotonic([&] { return realTime; });
  PlenthApp* hub = CreateHub();
  std::vector<bool> announced;
  hub->SubscribeAppPerfChanged([&](bool low) { announced.push_back(low); });

  struct Window {
    int fps;
    bool low;
    std::vector<bool> announcedSoFar;
  };
  // 48 ends a low spell as well as being normal from the start, so both directions share one
  // limit. 30 after 47 stays low and adds no entry.
  const std::vector<Window> windows = {
      {60, false, {}},
      {48, false, {}},
      {47, true, {true}},
      {30, true, {true}},
      {48, false, {true, false}},
      {59, false, {true, false}},
      {20, true, {true, false, true}},
  };
  Step();  // the first frame only starts the clock
  for (const Window& window : windows) {
    SCOPED_TRACE("a window at " + std::to_string(window.fps) + " frames a second");
    for (int frame = 0; frame < window.fps; ++frame) {
      // Time moves before each Step, so 48 steps of 1/48 second fill one window and the average
      // read afterwards belongs to it.
      realTime += 1.0 / window.fps;
      Step();
    }
    EXPECT_EQ(hub->AverageFPS(), window.fps);
    EXPECT_EQ(hub->IsAppInLowPerformance(), window.low);
    EXPECT_EQ(announced, window.announcedSoFar);
  }
  // Low is entered at 47 and again at 20, and left once, at 48.
  EXPECT_EQ(log_.Count("[PlenthApp] App is running in low performance!"), 2);
  EXPECT_EQ(log_.Count("[PlenthApp] App back to normal performance!"), 1);
}

}  // namespace
}  // namespace Plenth::GameOps::testing
