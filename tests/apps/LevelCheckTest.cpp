/*
 * Runs the level checker as a separate process and reads its exit code and messages. The shipped
 * levels must give no fault; then copies of Level 1, each broken by one small edit and written to
 * a temporary folder, must each give exactly one. The last test feeds it a file that stops in the
 * middle of its JSON.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <string>

#include "tests/apps/ToolProcess.h"

namespace {

using namespace grindleby::testing;
using nlohmann::json;

const std::string kLevelOne = GRINDLEBY_TEST_ASSET_DIR "/Levels/Level_1.json";

// Every level the game ships passes the check.
TEST(LevelCheck, EveryLevelInTheAssetsPasses) {
  ProcessResult run = RunTool(GRINDLEBY_LEVELCHECK_EXE, {});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  // The leading space matters: without it "10 fault(s)" would match as well.
  EXPECT_NE(run.output.find(" 0 fault(s)"), std::string::npos) << run.output;
  // A run that found no levels would also report no faults, so an empty check is ruled out here.
  EXPECT_EQ(run.output.find(": 0 level(s)"), std::string::npos) << "no level was checked\n" << run.output;
}

// Level 1 broken in one way at a time: each gets one message naming the file and the object.
TEST(LevelCheck, ABrokenLevelGetsOneMessageNamingTheFileAndTheObject) {
  struct Case {
    const char* what;
    // Edits the parsed level in place; the loop hands it a copy.
    std::function<void(json&)> breakIt;
    const char* message;  // the fault's line holds this
  };
  // Level 1's children: 0 StartPoint, 1 GoalHolder (its child 0 is the Goal), 2 Floor, 5 Crate.
  const Case cases[] = {
      {"a reference to nothing", [](json& l) { l["components"][0]["fields"]["_goal"] = {{"ref", "nowhere"}}; },
       "does not build"},
      {"no start point", [](json& l) { l["components"][0]["fields"].erase("_characterStartPoint"); },
       "object \"Level_1\" (/): the Level has no start point"},
      {"no goal", [](json& l) { l["components"][0]["fields"].erase("_goal"); }, "the Level has no goal"},
      {"the goal on the ground layer", [](json& l) { l["children"][1]["children"][0]["layer"] = 3; },
       "object \"Goal\" (/children/1/children/0): the goal is on layer 3, not 8"},
      {"a floor on the default layer", [](json& l) { l["children"][2]["layer"] = 0; },
       "object \"Floor\" (/children/2): a solid collider is on layer 0, not the ground layer 3"},
      {"a crate off the screen", [](json& l) { l["children"][5]["position"] = {6, -5.5}; },
       "object \"Crate\" (/children/5): lies outside the screen at (6, -5.5)"},
      {"a trigger point that fires nothing",
       [](json& l) {
         l["children"].push_back({{"name", "Trigger"},
                                  {"layer", 7},
                                  {"components", json::array({{{"type", "TriggerPoint"}, {"fields", json::object()}},
                                                              {{"type", "BoxCollider2D"}, {"fields", {{"isTrigger", true}}}}})}});
       },
       "object \"Trigger\" (/children/8): the TriggerPoint fires no obstacle"},
  };
  json levelOne = json::parse(ReadFile(kLevelOne));
  // The edits reach objects by index, so a changed count stops the test before they hit the wrong
  // ones. It also fixes the path of the added trigger: after children 0 to 7 the new one is
  // /children/8.
  ASSERT_EQ(levelOne["children"].size(), 8u) << "Level 1 changed; the cases name its objects by place";
  for (const Case& c : cases) {
    TemporaryFolder folder;
    // Each case starts from the untouched level; otherwise the edits would pile up and the count
    // of one fault would fail from the second case on.
    json level = levelOne;
    c.breakIt(level);
    const std::string file = (folder / "Broken.json").string();
    std::ofstream(file) << level.dump(2);
    ProcessResult run = RunTool(GRINDLEBY_LEVELCHECK_EXE, {file});
    EXPECT_EQ(run.exitCode, 1) << c.what << "\n" << run.output;
    EXPECT_NE(run.output.find(file + ": "), std::string::npos) << c.what << "\n" << run.output;
    EXPECT_NE(run.output.find(c.message), std::string::npos) << c.what << "\n" << run.output;
    // Together with the message above this shows that the edit caused the expected fault and no
    // other, so a new case must break one rule only.
    EXPECT_NE(run.output.find(" 1 fault(s)"), std::string::npos) << c.what << ": one message\n" << run.output;
  }
}

TEST(LevelCheck, AFileThatIsNotJsonNamesTheLine) {
  TemporaryFolder folder;
  const std::string file = (folder / "Truncated.json").string();
  std::ofstream(file) << "{\n  \"name\": \"Level_9\",\n  \"children\": [\n";
  ProcessResult run = RunTool(GRINDLEBY_LEVELCHECK_EXE, {file});
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_NE(run.output.find(file + ": is not JSON"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("line 4"), std::string::npos) << run.output;
}

}  // namespace
