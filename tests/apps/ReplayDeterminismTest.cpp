#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/apps/GrindlebyProcess.h"

namespace {

using namespace grindleby::testing;
namespace fs = std::filesystem;

const fs::path kSolutionDir = fs::path(GRINDLEBY_TEST_ASSET_DIR) / "Levels" / "Solutions";

struct RunRecord {
  std::string events, state;
};

RunRecord PlaySolution(int level, int frames) {
  TemporaryFolder data;
  const fs::path replay = kSolutionDir / ("Level_" + std::to_string(level) + ".replay");
  ProcessResult run = RunGrindleby({"--headless", "--test-level", std::to_string(level), "--replay", replay.string(),
                                    "--frames", std::to_string(frames), "--data-dir", data.path().string(), "--state",
                                    (data / "state.json").string(), "--events", (data / "events.jsonl").string()});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  return {ReadFile(data / "events.jsonl"), ReadFile(data / "state.json")};
}

// The same replay on the same build is the same run: every event on the same frame and the same
// final state, through the goal, the level rebuilt after it and play on the new copy.
TEST(ReplayDeterminism, ASolutionPlayedTwiceGivesTheSameEventsAndState) {
  struct Case {
    int level;  // 5: quick goal, then a long run on the rebuilt copy; 22: darkness and movers
    int frames;
  };
  for (const Case& c : {Case{5, 400}, Case{22, 420}}) {
    const RunRecord first = PlaySolution(c.level, c.frames);
    const RunRecord second = PlaySolution(c.level, c.frames);
    EXPECT_NE(first.events.find("\"level_built\""), std::string::npos) << "level " << c.level;
    EXPECT_NE(first.events.find("\"goal_reached\""), std::string::npos) << "level " << c.level;
    EXPECT_EQ(first.events, second.events) << "level " << c.level;
    EXPECT_EQ(first.state, second.state) << "level " << c.level;
  }
}

}  // namespace
