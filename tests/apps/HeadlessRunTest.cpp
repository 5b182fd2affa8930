/*
 * Runs the game as a separate headless process and judges it by its exit code, its output and the
 * files it leaves in a temporary data folder. One test reads the event and state files of a good
 * run, one feeds it a scene it cannot build, and one walks a table of command lines.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "tests/apps/GrindlebyProcess.h"

namespace {

using namespace grindleby::testing;

TEST(HeadlessRun, RunsTheSceneForTheAskedFramesAndReportsIt) {
  TemporaryFolder data;
  ProcessResult run = RunGrindleby({"--headless", "--data-dir", data.path().string(), "--frames", "120", "--events",
                                    (data / "e.jsonl").string(), "--state", (data / "s.json").string()});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  std::vector<std::string> events = ReadLines(data / "e.jsonl");
  ASSERT_FALSE(events.empty());
  for (const auto& line : events) {
    // With exceptions off, a bad line parses to a discarded value, which is not an object, so the
    // check below fails and shows the line.
    auto event = nlohmann::json::parse(line, nullptr, false);
    ASSERT_TRUE(event.is_object()) << line;
    EXPECT_TRUE(event.contains("frame") && event.contains("event")) << line;
  }
  EXPECT_EQ(nlohmann::json::parse(events.front())["event"], "scene_loaded");
  auto state = nlohmann::json::parse(ReadFile(data / "s.json"), nullptr, false);
  ASSERT_TRUE(state.is_object());
  EXPECT_EQ(state["frame"], 120);
  EXPECT_TRUE(std::filesystem::exists(data / "grindleby.log"));
}

TEST(HeadlessRun, ABrokenSceneTemplateGivesOneClearLineAndNoCrash) {
  TemporaryFolder assets;
  std::filesystem::create_directories(assets / "Scenes");
  {
    // The unnamed stream closes at the end of this statement, so the scene is fully on disk before
    // the game starts.
    std::ofstream(assets / "Scenes/Main.json") << R"({"name": "Main", "components": [{"type": "NoSuchThing"}]})";
  }
  TemporaryFolder data;
  ProcessResult run = RunGrindleby({"--headless", "--assets", assets.path().string(), "--data-dir",
                                    data.path().string(), "--frames", "5"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.output.find("Scenes/Main.json"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("NoSuchThing"), std::string::npos) << run.output;
}

TEST(CommandLine, HelpVersionAndBadOptions) {
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    const char* says;
  };
  // A usage error exits with 2, apart from the 1 of a scene that fails to load. The text need only
  // occur somewhere in the output.
  const Case cases[] = {
      {{"--help"}, 0, "--test-level N"},
      {{"--version"}, 0, "grindleby "},
      {{"--frames", "ten"}, 2, "--frames needs a whole number"},
      {{"--screenshot", "shot.png@x"}, 2, "FILE@FRAME"},
      {{"--bogus"}, 2, "unknown option \"--bogus\""},
      {{"--data-dir"}, 2, "needs a value"},
  };
  for (const Case& c : cases) {
    ProcessResult run = RunGrindleby(c.args);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.args[0];
    EXPECT_NE(run.output.find(c.says), std::string::npos) << c.args[0] << ": " << run.output;
  }
}

}  // namespace
