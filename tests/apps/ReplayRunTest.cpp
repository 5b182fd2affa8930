/*
 * Plays levels in the stand-alone scene from replay files and checks the outcome from the files
 * the game leaves behind. A test writes or picks a replay, runs the game for a fixed number of
 * frames, then reads the final state from state.json and the happenings along the way from
 * events.jsonl. Both files land in a temporary folder owned by the test, so that folder has to
 * outlive the reading. A replay line gives a frame number, an action and its arguments, as in "1
 * press D".
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

#include "tests/apps/GrindlebyProcess.h"

namespace {

using namespace grindleby::testing;

// Runs the level to its last frame and returns the parsed final state. The caller passes the
// folder in so that it can still read events.jsonl afterwards, as GoalsReached does.
nlohmann::json RunLevel(int level, const std::string& replay, int frames, TemporaryFolder& data) {
  ProcessResult run = RunGrindleby({"--headless", "--test-level", std::to_string(level), "--replay", replay,
                                    "--frames", std::to_string(frames), "--data-dir", data.path().string(),
                                    "--state", (data / "state.json").string(), "--events",
                                    (data / "events.jsonl").string()});
  // An ASSERT would not compile here, because it returns without a value. Parsing with exceptions
  // off gives a discarded value for bad JSON, so callers check that "character" is an object.
  EXPECT_EQ(run.exitCode, 0) << run.output;
  return nlohmann::json::parse(ReadFile(data / "state.json"), nullptr, false);
}

// The "goal_reached" events of the last run in `data`.
std::vector<nlohmann::json> GoalsReached(TemporaryFolder& data) {
  std::vector<nlohmann::json> found;
  // If the file cannot be opened the loop does not run and the list is empty.
  std::ifstream in(data / "events.jsonl");
  for (std::string line; std::getline(in, line);) {
    nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
    if (!event.is_discarded() && event.value("event", "") == "goal_reached") found.push_back(event);
  }
  return found;
}

// The stand-alone level scene driven by a replay: the duck runs right, hops the crate and
// reaches the flag, and the level starts again under control; without the jump it stays
// behind the crate.
TEST(ReplayRun, LevelOneIsCrossedByRunningAndOneJump) {
  TemporaryFolder data;
  nlohmann::json state = RunLevel(1, GRINDLEBY_TEST_FIXTURE_DIR "/replays/Level_1.replay", 180, data);
  ASSERT_TRUE(state["character"].is_object()) << state.dump();
  const std::vector<nlohmann::json> reached = GoalsReached(data);
  // Exactly one goal within 180 frames: the level that starts again must not be finished a second
  // time.
  ASSERT_EQ(reached.size(), 1u);
  EXPECT_EQ(reached[0]["level"], 1);
  EXPECT_EQ(state["character"]["state"], "CanControl");
  EXPECT_EQ(state["character"]["onGround"], true);

  TemporaryFolder runOnly;
  {
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // game opens the file.
    std::ofstream(runOnly / "run.replay") << "1 press D\n";
  }
  nlohmann::json blocked = RunLevel(1, (runOnly / "run.replay").string(), 180, runOnly);
  // D is pressed on frame 1 and not released, so the duck has pushed right for the whole run and
  // still stands at a negative x.
  EXPECT_LT(blocked["character"]["position"][0].get<float>(), 0.0f);
  EXPECT_TRUE(GoalsReached(runOnly).empty());
}

TEST(ReplayRun, AMalformedReplayNamesTheLineAndStops) {
  TemporaryFolder data;
  {
    std::ofstream(data / "bad.replay") << "1 press D\n2 hop Space\n";
  }
  ProcessResult run = RunGrindleby({"--headless", "--test-level", "1", "--replay", (data / "bad.replay").string(),
                                    "--frames", "10", "--data-dir", data.path().string()});
  EXPECT_NE(run.exitCode, 0);
  EXPECT_NE(run.output.find("bad.replay:2: unknown action \"hop\""), std::string::npos) << run.output;
}

TEST(ReplayRun, ALevelThatDoesNotExistIsOneClearLine) {
  TemporaryFolder data;
  ProcessResult run = RunGrindleby({"--headless", "--test-level", "99", "--data-dir", data.path().string()});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.output.find("There is no level 99"), std::string::npos) << run.output;
  // Looks for a second "ERROR" starting one character after the first. With no match at all, npos
  // + 1 wraps to 0 and the search again finds nothing, so this allows one such line at most.
  EXPECT_EQ(run.output.find("ERROR", run.output.find("ERROR") + 1), std::string::npos) << run.output;
}

}  // namespace

namespace {

using namespace grindleby::testing;

// The stand-alone scene's on-screen buttons, pressed like a finger would (game-area pixels).
TEST(ReplayRun, OnScreenButtonsMoveAndJumpTheDuck) {
  struct Case {
    const char* what;
    const char* replay;
    int frames;
    // Lower bounds the duck's final position must exceed; both are checked in both cases.
    float minX, minY;
  };
  const Case cases[] = {
      // Game-area pixels of the 576 × 1024 area.
      {"hold right", "1 touch 203 960 down\n40 touch 203 960 up\n", 60, -1.5f, -6.0f},
      {"tap jump", "10 touch 501 960 down\n11 touch 501 960 up\n", 15, -2.6f, -4.9f},
  };
  // The frame count decides what is measured: the jump run ends at 15, four frames after the
  // finger lifts at 11, so the final state is taken shortly after the tap.
  for (const Case& c : cases) {
    TemporaryFolder data;
    {
      std::ofstream(data / "touch.replay") << c.replay;
    }
    nlohmann::json state = RunLevel(1, (data / "touch.replay").string(), c.frames, data);
    ASSERT_TRUE(state["character"].is_object()) << c.what;
    EXPECT_GT(state["character"]["position"][0].get<float>(), c.minX) << c.what;
    EXPECT_GT(state["character"]["position"][1].get<float>(), c.minY) << c.what;
  }
}

}  // namespace

namespace {

using namespace grindleby::testing;

// A level document played from its file: running into the spike shows a death on the event
// stream, and the stand-alone scene rebuilds the level 30 frames later without counting it.
TEST(ReplayRun, ALevelFileIsPlayableAndItsDeathsAreVisible) {
  TemporaryFolder data;
  {
    std::ofstream(data / "run.replay") << "1 press D\n";
  }
  ProcessResult run = RunGrindleby({"--headless", "--level-file", GRINDLEBY_TEST_FIXTURE_DIR "/levels/traps/SpikesAndSaw.json",
                                    "--replay", (data / "run.replay").string(), "--frames", "60", "--data-dir",
                                    data.path().string(), "--events", (data / "e.jsonl").string()});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  // -1 means not seen yet, which also makes the check after the loop fail if no death was
  // reported.
  int64_t deathFrame = -1, rebuiltFrame = -1;
  for (const std::string& line : ReadLines(data / "e.jsonl")) {
    // Parsed with exceptions on, so a malformed line fails the test instead of being skipped.
    nlohmann::json event = nlohmann::json::parse(line);
    if (event["event"] == "death" && deathFrame < 0) {
      deathFrame = event["frame"];
      EXPECT_EQ(event["deaths"], 5) << "the stand-alone scene does not count deaths";
    }
    // The level_built of the initial start comes before the death and is passed over; only the
    // first one after it counts. A death on frame 20 would need a rebuild on frame 50, and with 60
    // frames run the death must come by about frame 30.
    if (event["event"] == "level_built" && deathFrame >= 0 && rebuiltFrame < 0) rebuiltFrame = event["frame"];
  }
  ASSERT_GE(deathFrame, 0) << run.output;
  EXPECT_EQ(rebuiltFrame, deathFrame + 30);
}

}  // namespace
