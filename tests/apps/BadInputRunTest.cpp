/*
 * Runs the game headless as a separate process on broken files, option values and assets, and
 * judges it by its exit code, its output and the files it leaves. Two tests expect a refusal. The
 * third expects the run to go on with a default in place of the bad field.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/apps/GrindlebyProcess.h"

namespace {

using namespace grindleby::testing;

// Input the run cannot go on with: one clear line and a non-zero exit, never a crash.
TEST(BadInputRun, EachBadInputStopsTheRunWithOneClearLine) {
  TemporaryFolder folder;
  std::filesystem::create_directories(folder / "a-folder");
  std::ofstream(folder / "empty.json") << "{}";
  {
    // The inner scope closes the stream, so the whole file is on disk before the game reads it.
    std::ofstream deep(folder / "deep.json");
    // Each round opens an object and an array, 14 characters and two levels, all on one line.
    // After 64 rounds 128 levels are open and 896 columns used, so the next brace, at column 897,
    // is the one refused. The closing loop keeps the JSON well formed, leaving depth as its only
    // fault.
    for (int i = 0; i < 30000; ++i) deep << "{\"children\": [";
    for (int i = 0; i < 30000; ++i) deep << "]}";
  }
  const std::string data = (folder / "data").string();
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    std::string says;
  };
  // Files that cannot be used end with 1, option values that cannot work with 2. Frame 500 lies
  // past the 100 asked for, 4000 past the default 3600, and 0 before the first frame.
  const Case cases[] = {
      {{"--level-file", (folder / "a-folder").string()}, 1, "a-folder: it is a directory"},
      {{"--level-file", (folder / "empty.json").string()}, 1, "empty.json has no Level on its root object"},
      {{"--level-file", (folder / "deep.json").string()}, 1, "deep.json at line 1, column 897: nested deeper than 128"},
      {{"--replay", (folder / "a-folder").string()}, 1, "[Replay] Cannot read " + (folder / "a-folder").string() + ": it is a directory"},
      {{"--frames", "100", "--screenshot", (folder / "late.png@500").string()},
       2,
       "late.png@500 is never taken: the run stops after frame 100 (--frames)"},
      {{"--screenshot", (folder / "late.png@4000").string()}, 2, "the run stops after frame 3600 (the headless default"},
      {{"--screenshot", (folder / "first.png@0").string()}, 2, "FILE@FRAME with a frame from 1 on"},
      {{"--safe-area", "oval"}, 2, "--safe-area needs notch, rounded or insets such as top=80,bottom=40, not"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"--headless", "--data-dir", data};
    args.insert(args.end(), c.args.begin(), c.args.end());
    ProcessResult run = RunGrindleby(args);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.says << ": " << run.output;
    // The expected text is a fragment, so it may stop before the end of the printed line.
    EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
  }
  // Both late cases name this file, so neither may have written it.
  EXPECT_FALSE(std::filesystem::exists(folder / "late.png"));
}

TEST(BadInputRun, AnEmptyDataFolderNameIsRefusedNotTakenForTheDefault) {
  ProcessResult run = RunGrindleby({"--headless", "--data-dir", "", "--frames", "1"});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.output.find("option --data-dir needs a value, not an empty one"), std::string::npos) << run.output;
}

// One bad field in the shared movement preset once lost the skin manager and every character.
TEST(BadInputRun, ABadFieldInTheRealMovementPresetStillGivesACharacter) {
  TemporaryFolder folder;
  // The test breaks a copy, so the real assets stay as they are for other tests.
  std::filesystem::copy(GRINDLEBY_TEST_ASSET_DIR, folder / "assets", std::filesystem::copy_options::recursive);
  const std::filesystem::path preset = folder / "assets/Presets/DuckMovementPreset.json";
  nlohmann::json document = nlohmann::json::parse(ReadFile(preset));
  // Assigning through the brackets would create a missing key, so this first makes sure the preset
  // really has the field.
  ASSERT_TRUE(document["fields"].contains("_maxSpeed"));
  document["fields"]["_maxSpeed"] = "fast";
  std::ofstream(preset, std::ios::trunc) << document.dump(2);

  ProcessResult run = RunGrindleby({"--headless", "--assets", (folder / "assets").string(), "--data-dir",
                                    (folder / "data").string(), "--test-level", "1", "--frames", "30", "--state",
                                    (folder / "state.json").string()});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("Presets/DuckMovementPreset.json at /fields/_maxSpeed: expected a number, found string; "
                            "the field keeps its default"),
            std::string::npos)
      << run.output;
  nlohmann::json state = nlohmann::json::parse(ReadFile(folder / "state.json"));
  // Stops here if there is no character, since the lookup below needs an object.
  ASSERT_TRUE(state["character"].is_object()) << state["character"];
  EXPECT_EQ(state["character"]["state"], "CanControl");
}

}  // namespace
