/*
 * Runs the game as a headless child process on one main-scene level and judges it from outside, by
 * exit code, printed output and event stream. The game writes one JSON object per line to the
 * events file, and the helper below picks out the events of one name in file order. One test
 * checks that a real level is built and the gameplay screen comes up; the other checks the
 * refusals.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/apps/GrindlebyProcess.h"

namespace {

using namespace grindleby::testing;

std::vector<nlohmann::json> Events(const std::filesystem::path& file, const std::string& name) {
  std::vector<nlohmann::json> found;
  for (const std::string& line : ReadLines(file)) {
    nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
    // The object check comes first because value() throws on JSON that is not an object; a line
    // that fails to parse is skipped the same way.
    if (event.is_object() && event.value("event", "") == name) found.push_back(event);
  }
  return found;
}

TEST(MainLevelRun, PlaysTheLevelInTheMainSceneWithTheHud) {
  TemporaryFolder data;
  ProcessResult run = RunGrindleby({"--headless", "--data-dir", data.path().string(), "--frames", "30", "--events",
                                    (data / "e.jsonl").string(), "--main-level", "3"});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const std::vector<nlohmann::json> built = Events(data / "e.jsonl", "level_built");
  ASSERT_EQ(built.size(), 1u) << run.output;
  EXPECT_EQ(built[0].value("level", 0), 3);
  // The defaults of 0 make a missing field fail here, since level 3 and frame 1 are expected.
  EXPECT_EQ(built[0].value("frame", 0), 1);
  const std::vector<nlohmann::json> shown = Events(data / "e.jsonl", "screen_shown");
  ASSERT_FALSE(shown.empty());
  // Other screens may be shown first, so only the last one counts.
  EXPECT_EQ(shown.back().value("path", ""), "Ossel/GameplayUI");
}

TEST(MainLevelRun, RefusesALevelThatDoesNotExistAndTheStandAloneOptions) {
  TemporaryFolder data;
  ProcessResult missing = RunGrindleby({"--headless", "--data-dir", data.path().string(), "--frames", "5",
                                        "--main-level", "999"});
  EXPECT_EQ(missing.exitCode, 2);
  EXPECT_NE(missing.output.find("There is no level 999"), std::string::npos) << missing.output;
  ProcessResult both = RunGrindleby({"--headless", "--main-level", "2", "--test-level", "2"});
  // The exact code is left open here, unlike the 2 for a missing level.
  EXPECT_NE(both.exitCode, 0);
  EXPECT_NE(both.output.find("--main-level plays the main scene"), std::string::npos) << both.output;
}

}  // namespace
