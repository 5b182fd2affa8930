/*
 * Plays each level's recorded solution in a headless game and reads from the event log whether the
 * goal came before any death. The solution files found on disk decide which levels are played, one
 * test for each. When a run fails, the final state and the level document are read to say where
 * the duck ended and where the goal is. Since a level without a solution gets no such test, a
 * separate test checks that the finished levels have one.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/apps/ShippedLevels.h"
#include "tests/apps/GrindlebyProcess.h"

namespace {

using namespace grindleby::testing;
namespace fs = std::filesystem;

const fs::path kLevelDir = fs::path(GRINDLEBY_TEST_ASSET_DIR) / "Levels";
const fs::path kSolutionDir = kLevelDir / "Solutions";
// Levels up to this number must have a solution; raise it as the levels after it are made.
constexpr int kLevelsSolvedThrough = 41;
// A solution gets this long after its last input to reach the goal.
constexpr int kFramesAfterLastInput = 300;

std::vector<int> LevelNumbers() { return grindleby::testing::LevelNumbersIn(kLevelDir); }

fs::path SolutionFile(int level) { return kSolutionDir / ("Level_" + std::to_string(level) + ".replay"); }

std::vector<int> LevelsWithSolutions() {
  std::vector<int> solved;
  // Levels without a file are left out, so here they neither pass nor fail; the last test in this
  // file accounts for them.
  for (int level : LevelNumbers()) {
    if (fs::exists(SolutionFile(level))) solved.push_back(level);
  }
  return solved;
}

// The frame of the replay's last input line ("150 release D" → 150).
int LastInputFrame(const fs::path& replay) {
  int last = 0;
  for (const std::string& line : ReadLines(replay)) {
    std::istringstream words(line);
    int frame = 0;
    // Blank lines, lines starting with # and lines that do not begin with a number hold no input
    // and are passed over.
    if (line.empty() || line[0] == '#' || !(words >> frame)) continue;
    // The largest frame is kept, so the lines need not be in order. A replay without inputs gives
    // 0.
    last = std::max(last, frame);
  }
  return last;
}

// The world (x, y) of the object with `id` in a level document: its own and its parents' positions.
std::optional<std::pair<float, float>> FindPosition(const nlohmann::json& object, const std::string& id, float x,
                                                    float y) {
  // Positions add up from the root down: a parent at (2, 1) and a child at (0.5, -3) give (2.5,
  // -2). Rotation and scale are not taken into account, and an object without a position adds
  // nothing.
  if (const auto position = object.find("position"); position != object.end() && position->is_array()) {
    x += position->at(0).get<float>();
    y += position->at(1).get<float>();
  }
  if (object.value("id", "") == id) return std::make_pair(x, y);
  if (const auto children = object.find("children"); children != object.end() && children->is_array()) {
    for (const nlohmann::json& child : *children) {
      // x and y are passed by value, so one child's offset never reaches its siblings. The first
      // match, parents before children, ends the search.
      if (auto found = FindPosition(child, id, x, y)) return found;
    }
  }
  return std::nullopt;
}

class LevelSolution : public ::testing::TestWithParam<int> {};

// Playing a level's solution headless reaches its goal, and the duck never dies on the way.
TEST_P(LevelSolution, ReachesTheGoalWithoutDying) {
  const int level = GetParam();
  const fs::path replay = SolutionFile(level);
  // The run's length follows from the replay: a last input at frame 150 gives 450 frames. A
  // solution that needs longer to coast to the goal fails.
  const int frames = LastInputFrame(replay) + kFramesAfterLastInput;
  TemporaryFolder data;
  ProcessResult run = RunGrindleby({"--headless", "--test-level", std::to_string(level), "--replay", replay.string(),
                                    "--frames", std::to_string(frames), "--data-dir", data.path().string(), "--state",
                                    (data / "state.json").string(), "--events", (data / "events.jsonl").string()});
  ASSERT_EQ(run.exitCode, 0) << "Level " << level << ": the game did not run\n" << run.output;

  // -1 stands for "not seen". For the goal and for death only the first frame is kept; the last
  // event is there for the failure message.
  int64_t goalFrame = -1, deathFrame = -1, lastFrame = -1;
  std::string lastEvent = "none";
  for (const std::string& line : ReadLines(data / "events.jsonl")) {
    const nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
    // A line that does not parse is skipped, so it cannot hide the events around it.
    if (event.is_discarded()) continue;
    const std::string name = event.value("event", "");
    const int64_t frame = event.value("frame", int64_t{-1});
    if (name == "goal_reached" && goalFrame < 0) goalFrame = frame;
    if (name == "death" && deathFrame < 0) deathFrame = frame;
    lastEvent = name;
    lastFrame = frame;
  }
  // The test passes here. A death after the goal does not count: goal at 200 and death at 230
  // passes, while both on the same frame fails. All that follows only builds the failure message.
  if (goalFrame >= 0 && (deathFrame < 0 || goalFrame < deathFrame)) return;

  // Where the run parted from the goal: the duck at the end (or its death) against the goal.
  const nlohmann::json state = nlohmann::json::parse(ReadFile(data / "state.json"), nullptr, false);
  // Read for the goal's place; a document that does not parse only leaves that part out of the
  // message.
  const nlohmann::json document = nlohmann::json::parse(ReadFile(kLevelDir / ("Level_" + std::to_string(level) + ".json")),
                                                        nullptr, false);
  std::ostringstream where;
  if (!state.is_discarded() && state["character"].is_object()) where << "the duck ended at " << state["character"]["position"].dump();
  if (!document.is_discarded()) {
    // The search starts from (0, 0), so the result is in world units, to be compared with the
    // duck's position.
    if (auto goal = FindPosition(document, "goal", 0, 0)) where << ", the goal is at [" << goal->first << "," << goal->second << "]";
  }
  // A death is reported first, as it explains the failure better than the missing goal; without
  // one, the last event shows how far the run got.
  if (deathFrame >= 0) {
    ADD_FAILURE() << "Level " << level << ": the solution " << replay.filename().string() << " dies at frame "
                  << deathFrame << (goalFrame >= 0 ? " before the goal" : " and never reaches the goal") << "; "
                  << where.str();
  } else {
    ADD_FAILURE() << "Level " << level << ": the solution " << replay.filename().string()
                  << " never reaches the goal in " << frames << " frames (last event \"" << lastEvent
                  << "\" at frame " << lastFrame << "); " << where.str();
  }
}

// The list is made when the tests are registered, before any of them runs. The name puts the level
// number in the report, so a single level can be picked with a filter.
INSTANTIATE_TEST_SUITE_P(Levels, LevelSolution, ::testing::ValuesIn(LevelsWithSolutions()),
                         [](const ::testing::TestParamInfo<int>& info) { return "Level_" + std::to_string(info.param); });
// GoogleTest fails a parameterized suite that ends up with no instances. This allows an empty
// list, and leaves it to the test below to complain about missing solutions.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(LevelSolution);

// Every finished level has a solution; the levels still being made are only listed.
TEST(LevelSolutions, EveryFinishedLevelHasASolution) {
  std::vector<int> missing, missingRequired;
  for (int level : LevelNumbers()) {
    if (fs::exists(SolutionFile(level))) continue;
    missing.push_back(level);
    // Both lists are kept because only this one fails the test: with the limit at 41, a level 42
    // without a solution is printed and nothing more.
    if (level <= kLevelsSolvedThrough) missingRequired.push_back(level);
  }
  std::ostringstream list;
  for (int level : missing) list << " " << level;
  if (!missing.empty()) std::cout << "Levels without a solution in " << kSolutionDir.string() << ":" << list.str() << "\n";
  std::ostringstream required;
  for (int level : missingRequired) required << " " << level;
  EXPECT_TRUE(missingRequired.empty()) << "Levels 1.." << kLevelsSolvedThrough
                                       << " must have a solution in " << kSolutionDir.string() << "; missing:" << required.str();
}

}  // namespace
